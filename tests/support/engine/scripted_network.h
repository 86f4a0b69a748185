#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/event_loop.h"
#include "platform/system/network.h"

namespace nuvel {

// The far end of one connection, played by the test. Each call lets the program run until it has
// nothing left to do.
class ScriptedPeer {
 public:
  // What the program has sent since the last call.
  std::string Heard();
  // Fails the test unless that is this one line.
  ScriptedPeer& Expect(std::string_view line);
  // Sends these lines in one packet; each LF, and the end, becomes CR LF.
  ScriptedPeer& Say(std::string_view lines) { return SayRaw(Wire(lines)); }
  ScriptedPeer& SayRaw(std::string_view bytes);
  void SayAndClose(std::string_view lines);
  // With a SocketError, or in order.
  void Close(int error = 0);
  bool WasDropped();

  int port = 0;
  // How many more bytes the program can send before its socket would block.
  size_t window = SIZE_MAX;

 private:
  friend class ScriptedSocket;

  static std::string Wire(std::string_view lines);
  void Wake();

  std::string heard_;
  std::string unread_;
  std::optional<int> closed_;
  bool dropped_ = false;
  bool watchesRead_ = false;
  bool watchesWrite_ = false;
  int connectError_ = 0;
  Network::EventHandler onEvent_;
  Mailbox mailbox_;
};

// The program's network while it lives.
class ScriptedNetwork : public Network {
 public:
  static constexpr int kNewsServicePort = 1119;

  // That of the latest socket, once the program has nothing left to do.
  ScriptedPeer& Peer();
  int SocketCount() const { return static_cast<int>(peers_.size()); }

  NewSocket CreateSocket(EventHandler onEvent) override;
  std::unique_ptr<HostLookup> LookUpHost(const std::string& name, LookupHandler onAnswer) override;
  std::optional<int> ServicePort(const std::string& service) override;
  std::string LocalHostName() override { return "desk"; }

  // How the coming calls end. A connect that "would block" never does.
  int createError = 0;
  int connectError = 0;
  int lookupError = 0;
  int lookups = 0;

 private:
  std::deque<ScriptedPeer> peers_;
  Seam<Network> seam_{*this};
};

}  // namespace nuvel
