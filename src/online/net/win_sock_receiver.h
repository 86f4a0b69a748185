#pragma once

#include <string_view>

namespace nuvel {

// The sink of a multi-line reply.
class WinSockReceiver {
 public:
  virtual ~WinSockReceiver() = default;

  // False when the reply is complete.
  virtual bool Receive(std::string_view data) = 0;
};

}  // namespace nuvel
