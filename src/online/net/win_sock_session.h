#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/win_timer.h"
#include "platform/system/network.h"

namespace nuvel {

class WinSocket;

// Also takes an address in square brackets.
std::optional<Ipv4Address> IsDottedAddress(std::string_view text);
std::optional<int> GetServicePort(std::string_view service);
std::string GetLocalHostName();

// Exists while any socket does, and gives each of them the tick on which time-outs are checked.
class WinSockSession : private WinTimer {
 public:
  static constexpr int kTickMs = 5000;

  WinSockSession();
  ~WinSockSession() override;

  void Add(WinSocket& socket) { sockets_.push_back(&socket); }
  void Remove(WinSocket& socket) { std::erase(sockets_, &socket); }

 private:
  void Tick(int64_t tickCount) override;

  std::vector<WinSocket*> sockets_;
};

}  // namespace nuvel
