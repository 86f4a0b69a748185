#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/seam.h"
#include "platform/system/socket_errors.h"

namespace nuvel {

// In network byte order.
using Ipv4Address = uint32_t;

std::optional<Ipv4Address> ParseDottedAddress(const std::string& text);
std::string DottedAddress(Ipv4Address address);

struct InternetHost {
  std::string name;
  Ipv4Address address = 0;
};

enum class SocketEvent { Read, Write };

// A TCP socket of which no call blocks. It is closed when destroyed, which may happen inside its
// own event. Errors are SocketError codes.
class Socket {
 public:
  struct Transfer {
    size_t count = 0;
    int error = 0;
  };

  virtual ~Socket() = default;

  virtual int Handle() const = 0;
  // After WSAEWOULDBLOCK, the Write event tells that ConnectResult is known.
  virtual int Connect(Ipv4Address address, int port) = 0;
  virtual int ConnectResult() = 0;
  virtual Transfer Send(std::string_view bytes) = 0;
  // No bytes and no error: the peer has closed.
  virtual Transfer Receive(std::span<char> buffer) = 0;
  // A watched event is repeated for as long as the socket is ready for it.
  virtual void Watch(bool read, bool write) = 0;
};

// A lookup under way. It is cancelled when destroyed, which may happen inside its own answer.
class HostLookup {
 public:
  virtual ~HostLookup() = default;
};

// The network of the machine. The base class is the real thing. Events and answers come from the
// event loop.
class Network {
 public:
  using EventHandler = std::function<void(SocketEvent)>;
  using LookupHandler = std::function<void(int error, const InternetHost&)>;
  struct NewSocket {
    std::unique_ptr<Socket> socket;
    int error = 0;
  };

  static Network& Get() { return Seam<Network>::Current(); }
  static Network& Native();
  virtual ~Network() = default;

  virtual NewSocket CreateSocket(EventHandler onEvent);
  virtual std::unique_ptr<HostLookup> LookUpHost(const std::string& name, LookupHandler onAnswer);
  // The TCP port of a service such as "nntp".
  virtual std::optional<int> ServicePort(const std::string& service);
  virtual std::string LocalHostName();
};

}  // namespace nuvel
