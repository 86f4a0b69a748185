#include "support/engine/bare_reader.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace nuvel {
namespace {

void Require(bool condition) {
  if (!condition) throw std::runtime_error("The news server does not answer as it should.");
}

void SwitchOn(int socket, int option) {
  const int on = 1;
  setsockopt(socket, IPPROTO_TCP, option, &on, sizeof on);
}

}  // namespace

BareReader::BareReader(int port, const std::string& group)
    : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  SwitchOn(socket_, TCP_NODELAY);
  const sockaddr_in server = {
      AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
  Require(connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0);
  ReadUpTo("\r\n");
  Exchange("GROUP " + group, "\r\n");
}

BareReader::~BareReader() { close(socket_); }

void BareReader::Exchange(const std::string& command, std::string_view ending) {
  const std::string line = command + "\r\n";
  Require(send(socket_, line.data(), line.size(), MSG_NOSIGNAL) > 0);
  SwitchOn(socket_, TCP_QUICKACK);  // Or every article would stall for 40 ms.
  ReadUpTo(ending);
}

void BareReader::ReadUpTo(std::string_view ending) {
  for (std::string tail; tail != ending;) {
    const ssize_t count = recv(socket_, buffer_.data(), buffer_.size(), 0);
    Require(count > 0 && (!tail.empty() || buffer_[0] == '2'));
    const size_t kept = std::min<size_t>(count, ending.size());
    tail.append(&buffer_[count - kept], kept);
    tail.erase(0, tail.size() - std::min(tail.size(), ending.size()));
  }
}

}  // namespace nuvel
