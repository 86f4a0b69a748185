#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// A run of tests/support/servers.py, which ends with this object or with this process.
class ServerProcess {
 public:
  using Fields = std::vector<std::string>;

  // `kind` is "news" or "mail".
  ServerProcess(std::string_view kind, const Fields& fields);
  ~ServerProcess() { End(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  // Waits for the answer. Throws when the script failed, which has then said why.
  Fields Ask(std::string_view request, const Fields& fields = {});

 private:
  void Spawn();
  void End();
  void Write(std::string_view bytes);
  std::string Read(size_t size);

  int process_ = -1;
  int channel_ = -1;
  int port_ = 0;
};

}  // namespace nuvel
