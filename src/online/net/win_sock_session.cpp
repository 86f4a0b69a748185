#include "online/net/win_sock_session.h"

#include <algorithm>

#include "online/net/socket_trace.h"
#include "online/net/win_socket.h"

namespace nuvel {
namespace {

constexpr int kVersion = 0x0101;

}  // namespace

std::optional<Ipv4Address> IsDottedAddress(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t["), text.size()));
  return ParseDottedAddress(std::string(text.substr(0, text.find(']'))));
}

std::optional<int> GetServicePort(std::string_view service) {
  TraceSocket("getservbyname( name=%s proto=%s)", service, "tcp");
  const std::optional<int> port = Network::Get().ServicePort(std::string(service));
  TraceSocketResult(port ? 0 : WSANO_DATA, "   ret port=%hu", port.value_or(0));
  return port;
}

std::string GetLocalHostName() {
  TraceSocket("gethostname()");
  std::string name = Network::Get().LocalHostName();
  TraceSocket("   ret name=%s", name);
  return name;
}

WinSockSession::WinSockSession() : WinTimer(kTickMs) {
  TraceSocket("WSAStartup( ver=%hx)", kVersion);
  TraceSocket("   ret=%d ver=%hx hi=%hx des=%.100s stat=%.100s maxsock=%hu", 0, kVersion, kVersion,
              "POSIX sockets", "Running", 0);
}

WinSockSession::~WinSockSession() { TraceSocket("WSACleanup()"); }

void WinSockSession::Tick(int64_t) {
  // A socket's handlers may add and remove other sockets.
  for (WinSocket* const socket : std::vector(sockets_)) {
    if (std::count(sockets_.begin(), sockets_.end(), socket) > 0) socket->CheckTimeout();
  }
}

}  // namespace nuvel
