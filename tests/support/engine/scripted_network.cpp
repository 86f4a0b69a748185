/*
 * Plays both the network and the far end of its connections in memory. A socket and its peer share
 * the peer's fields: what the program sends gathers in `heard_`, and what the test says waits in
 * `unread_`. Socket events are not raised inside the calls but posted to the peer's mailbox, and
 * the test's calls run the event loop until they are delivered. Peers stay in the network after
 * their sockets are gone, so a test can still question them.
 */
#include "support/engine/scripted_network.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/base/strings.h"
#include "support/engine/settle.h"

namespace nuvel {

class ScriptedSocket : public Socket {
 public:
  ScriptedSocket(ScriptedPeer& peer, int connectError, Network::EventHandler onEvent)
      : peer_(peer) {
    peer_.connectError_ = connectError;
    peer_.onEvent_ = std::move(onEvent);
  }
  ~ScriptedSocket() override { peer_.dropped_ = true; }

  int Handle() const override { return 7; }

  int Connect(Ipv4Address, int port) override {
    peer_.port = port;
    // Never connected at once: the outcome is left for ConnectResult, and the Write event that
    // prompts the program to ask comes from Wake.
    return WSAEWOULDBLOCK;
  }

  int ConnectResult() override { return peer_.connectError_; }

  Transfer Send(std::string_view bytes) override {
    if (peer_.closed_) return {0, WSAECONNRESET};
    if (peer_.window == 0) return {0, WSAEWOULDBLOCK};
    // With a window of 4, a Send of 10 bytes takes 4 and says so, and the next one would block.
    bytes = bytes.substr(0, peer_.window);
    peer_.window -= bytes.size();
    peer_.heard_ += bytes;
    return {bytes.size(), 0};
  }

  Transfer Receive(std::span<char> buffer) override {
    // Waiting bytes are handed out before a close is noticed. After them comes 0 for an orderly
    // end, or the error.
    if (peer_.unread_.empty()) return {0, peer_.closed_.value_or(WSAEWOULDBLOCK)};
    const size_t count = peer_.unread_.copy(buffer.data(), buffer.size());
    peer_.unread_.erase(0, count);
    return {count, 0};
  }

  void Watch(bool read, bool write) override {
    peer_.watchesRead_ = read;
    peer_.watchesWrite_ = write;
    peer_.Wake();
  }

 private:
  ScriptedPeer& peer_;
};

// The state is judged when the posted call runs, so a socket dropped in the meantime gets no
// event. One call raises one event at most, Write before Read; another needs a new Wake, such as
// the one in Watch.
void ScriptedPeer::Wake() {
  mailbox_.Post([this] {
    if (dropped_) return;
    if (watchesWrite_ && window > 0 && connectError_ != WSAEWOULDBLOCK) {
      onEvent_(SocketEvent::Write);
    } else if (watchesRead_ && (!unread_.empty() || closed_)) {
      onEvent_(SocketEvent::Read);
    }
  });
}

std::string ScriptedPeer::Wire(std::string_view lines) { return WithCrLf(lines).append(kCrLf); }

std::string ScriptedPeer::Heard() {
  // The test may have widened `window` since the last call, and nothing else would tell the
  // program that it can write again.
  Wake();
  Settle();
  return std::exchange(heard_, {});
}

ScriptedPeer& ScriptedPeer::Expect(std::string_view line) {
  EXPECT_EQ(Heard(), Wire(line));
  return *this;
}

ScriptedPeer& ScriptedPeer::SayRaw(std::string_view bytes) {
  Settle();
  unread_ += bytes;
  Wake();
  Settle();
  return *this;
}

void ScriptedPeer::SayAndClose(std::string_view lines) {
  Settle();
  closed_ = 0;
  unread_ += Wire(lines);
  Close();
}

void ScriptedPeer::Close(int error) {
  closed_ = error;
  Wake();
  Settle();
}

bool ScriptedPeer::WasDropped() {
  Settle();
  return dropped_;
}

ScriptedPeer& ScriptedNetwork::Peer() {
  Settle();
  // Throws when no socket was made yet: the index wraps around and `at` rejects it.
  return peers_.at(peers_.size() - 1);
}

Network::NewSocket ScriptedNetwork::CreateSocket(EventHandler onEvent) {
  if (createError != 0) return {nullptr, createError};
  // The socket keeps a reference to its peer, which holds because a deque does not move its
  // elements when it grows at the end.
  return {std::make_unique<ScriptedSocket>(peers_.emplace_back(), connectError, onEvent)};
}

std::unique_ptr<HostLookup> ScriptedNetwork::LookUpHost(const std::string& name,
                                                        LookupHandler onAnswer) {
  struct Lookup : HostLookup {
    Mailbox mailbox;
  };
  ++lookups;
  auto lookup = std::make_unique<Lookup>();
  // Posted, so the handler runs from the event loop after this returns. `lookupError` is read at
  // that time, not now.
  lookup->mailbox.Post([this, name, onAnswer] { onAnswer(lookupError, {name, 1}); });
  return lookup;
}

std::optional<int> ScriptedNetwork::ServicePort(const std::string& service) {
  return service == "nntp" ? std::optional(kNewsServicePort) : std::nullopt;
}

}  // namespace nuvel
