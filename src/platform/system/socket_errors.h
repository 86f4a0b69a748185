#pragma once

#include <string_view>

namespace nuvel {

// Network failures are told by their Windows Sockets codes; 0 is success.
enum SocketError : int {
  WSAEMFILE = 10024,
  WSAEWOULDBLOCK = 10035,
  WSAENETDOWN = 10050,
  WSAECONNABORTED = 10053,
  WSAECONNRESET = 10054,
  WSAECONNREFUSED = 10061,
  WSAEHOSTUNREACH = 10065,
  WSAHOST_NOT_FOUND = 11001,
  WSATRY_AGAIN = 11002,
  WSANO_RECOVERY = 11003,
  WSANO_DATA = 11004,
};

// A number without a counterpart stays as it is.
int SocketErrorFromErrno(int number);
std::string_view SocketErrorName(int code);

}  // namespace nuvel
