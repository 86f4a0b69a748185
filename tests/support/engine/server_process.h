#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// A run of tests/support/servers.py, which ends with this object or with this process.
class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& arguments);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  // Sends a request with its payload and waits for the answer. Throws when the script failed.
  std::string Ask(std::string_view request, std::string_view payload = {});

 private:
  std::string ReadAnswer();

  int process_ = -1;
  int channel_ = -1;
  int port_ = 0;
};

}  // namespace nuvel
