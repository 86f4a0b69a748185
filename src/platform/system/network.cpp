/*
 * Provides non-blocking TCP sockets over IPv4 whose readiness arrives as events from Qt's loop.
 * Connect starts the connection, Watch chooses which events are wanted, and ConnectResult tells
 * how a pending attempt ended. Failures come back as socket error numbers translated from errno.
 */
#include "platform/system/network.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QSocketNotifier>
#include <cerrno>
#include <climits>
#include <utility>

#include "platform/system/descriptor.h"
#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

// Calls `handler` while the descriptor is ready. It may be destroyed inside that call.
class Watcher {
 public:
  Watcher(int descriptor, QSocketNotifier::Type type, std::function<void()> handler)
      : notifier_(descriptor, type) {
    // A notifier starts out enabled; this one stays silent until Watch asks for it.
    notifier_.setEnabled(false);
    QObject::connect(&notifier_, &QSocketNotifier::activated,
                     [handler = std::move(handler)] { RunGuarded(handler); });
  }

  void Enable(bool enabled) { notifier_.setEnabled(enabled); }

 private:
  QSocketNotifier notifier_;
};

class NativeSocket : public Socket {
 public:
  NativeSocket(int descriptor, Network::EventHandler onEvent)
      : descriptor_(descriptor),
        onEvent_(std::move(onEvent)),
        reading_(descriptor, QSocketNotifier::Read, [this] { onEvent_(SocketEvent::Read); }),
        writing_(descriptor, QSocketNotifier::Write, [this] { onEvent_(SocketEvent::Write); }) {
    SwitchOn(TCP_NODELAY);
  }

  int Handle() const override { return descriptor_.Get(); }

  int Connect(Ipv4Address address, int port) override {
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    peer.sin_addr.s_addr = address;
    if (connect(descriptor_.Get(), reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) return 0;
    // A non-blocking connect normally ends here: the attempt goes on in the background, and the
    // socket becomes writable when it is decided.
    return errno == EINPROGRESS ? WSAEWOULDBLOCK : SocketErrorFromErrno(errno);
  }

  int ConnectResult() override {
    int number = 0;
    socklen_t size = sizeof number;
    // SO_ERROR holds the outcome of the attempt, 0 for success, and reading it clears it.
    if (getsockopt(descriptor_.Get(), SOL_SOCKET, SO_ERROR, &number, &size) != 0) number = errno;
    return SocketErrorFromErrno(number);
  }

  Transfer Send(std::string_view bytes) override {
    // MSG_NOSIGNAL turns writing to a closed connection into an error instead of a SIGPIPE. Result
    // must read errno before the setsockopt call below can change it.
    const Transfer sent = Result(send(descriptor_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL));
    // INN holds an article back until its reply line has been acknowledged, which after a send the
    // system would put off for 40 ms.
    SwitchOn(TCP_QUICKACK);
    return sent;
  }

  Transfer Receive(std::span<char> buffer) override {
    // No bytes and no error, for a buffer that is not empty, means that the peer has closed its
    // side.
    return Result(recv(descriptor_.Get(), buffer.data(), buffer.size(), 0));
  }

  void Watch(bool read, bool write) override {
    reading_.Enable(read);
    writing_.Enable(write);
  }

 private:
  void SwitchOn(int option) {
    const int on = 1;
    setsockopt(descriptor_.Get(), IPPROTO_TCP, option, &on, sizeof on);
  }

  static Transfer Result(ssize_t count) {
    if (count < 0) return {0, SocketErrorFromErrno(errno)};
    return {static_cast<size_t>(count), 0};
  }

  // Declared before the watchers and so destroyed after them: the notifiers are gone by the time
  // the descriptor is closed.
  Descriptor descriptor_;
  Network::EventHandler onEvent_;
  Watcher reading_;
  Watcher writing_;
};

}  // namespace

std::optional<Ipv4Address> ParseDottedAddress(const std::string& text) {
  const in_addr_t address = inet_addr(text.c_str());
  if (address == INADDR_NONE) return std::nullopt;
  return address;
}

// inet_ntoa returns a buffer that its next call may overwrite; the string copies it at once.
std::string DottedAddress(Ipv4Address address) { return inet_ntoa({address}); }

Network& Network::Native() {
  static Network network;
  return network;
}

Network::NewSocket Network::CreateSocket(EventHandler onEvent) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (descriptor < 0) return {nullptr, SocketErrorFromErrno(errno)};
  return {std::make_unique<NativeSocket>(descriptor, std::move(onEvent))};
}

std::optional<int> Network::ServicePort(const std::string& service) {
  const servent* const entry = getservbyname(service.c_str(), "tcp");
  if (!entry) return std::nullopt;
  // The entry holds the port in network order: 119 is stored as the bytes 00 77, which a
  // little-endian machine would read as 30464.
  return ntohs(static_cast<uint16_t>(entry->s_port));
}

std::string Network::LocalHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // The size leaves out the last byte, which stays zero and ends the name even if it was cut
  // short.
  gethostname(name, HOST_NAME_MAX);
  return name;
}

}  // namespace nuvel
