#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// The least that any reader must do: send a command and take the reply off a blocking socket. The
// benchmarks measure against it. Failures throw.
class BareReader {
 public:
  // Connects on loopback and selects the group.
  BareReader(int port, const std::string& group);
  ~BareReader();
  BareReader(const BareReader&) = delete;
  BareReader& operator=(const BareReader&) = delete;

  // For a command with a multi-line reply, of which nothing is kept.
  void Drain(const std::string& command) { Exchange(command, "\r\n.\r\n"); }

 private:
  void Exchange(const std::string& command, std::string_view ending);
  void ReadUpTo(std::string_view ending);

  int socket_;
  std::vector<char> buffer_ = std::vector<char>(size_t{256} * 1024);
};

}  // namespace nuvel
