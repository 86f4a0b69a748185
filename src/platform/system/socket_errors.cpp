/*
 * Turns errno values into Windows Sockets codes, and codes into texts, each by a search from the
 * top of one table. ECONNREFUSED, for example, becomes 10061, whose text is "Connection refused by
 * server". Input that matches no row is no failure: the number comes back unchanged, and the text
 * is "Unknown error".
 */
#include "platform/system/socket_errors.h"

#include <cerrno>

namespace nuvel {
namespace {

struct ErrorRow {
  int code;
  int errnoValue;
  const char* text;
};

// Marks codes that have no errno value. Errno values on Linux are positive, so looking one up
// never ends at such a row.
constexpr int kNone = -1;

// Texts may repeat: 11001, 11002 and 11004 read alike. Of rows with the same errno value the first
// wins, so a later one would never be returned.
constexpr ErrorRow kErrors[] = {
    {0, 0, "Success"},
    {10004, EINTR, "WSAEINTR"},
    {10009, EBADF, "WSAEBADF"},
    {10013, EACCES, "WSAEACCES"},
    {10014, EFAULT, "WSAEFAULT"},
    {10022, EINVAL, "Invalid parameter"},
    {10024, EMFILE, "Unable to initialize winsock driver"},
    {10035, EWOULDBLOCK, "Operation would block"},
    {10036, EINPROGRESS, "WSAEINPROGRESS"},
    {10037, EALREADY, "WSAEALREADY"},
    {10038, ENOTSOCK, "WSAENOTSOCK"},
    {10039, EDESTADDRREQ, "WSAEDESTADDRREQ"},
    {10040, EMSGSIZE, "WSAEMSGSIZE"},
    {10041, EPROTOTYPE, "WSAEPROTOTYPE"},
    {10042, ENOPROTOOPT, "WSAENOPROTOOPT"},
    {10043, EPROTONOSUPPORT, "WSAEPROTONOSUPPORT"},
    {10044, ESOCKTNOSUPPORT, "WSAESOCKTNOSUPPORT"},
    {10045, EOPNOTSUPP, "WSAEOPNOTSUPP"},
    {10046, EPFNOSUPPORT, "WSAEPFNOSUPPORT"},
    {10047, EAFNOSUPPORT, "WSAEAFNOSUPPORT"},
    {10048, EADDRINUSE, "WSAEADDRINUSE"},
    {10049, EADDRNOTAVAIL, "WSAEADDRNOTAVAIL"},
    {10050, ENETDOWN, "WSAENETDOWN"},
    {10051, ENETUNREACH, "WSAENETUNREACH"},
    {10052, ENETRESET, "WSAENETRESET"},
    {10053, ECONNABORTED, "Connection aborted"},
    {10054, ECONNRESET, "Connection reset"},
    {10055, ENOBUFS, "Not enough memory to initialize winsock driver"},
    {10056, EISCONN, "WSAEISCONN"},
    {10057, ENOTCONN, "WSAENOTCONN"},
    {10058, ESHUTDOWN, "WSAESHUTDOWN"},
    {10059, ETOOMANYREFS, "WSAETOOMANYREFS"},
    {10060, ETIMEDOUT, "WSAETIMEDOUT"},
    {10061, ECONNREFUSED, "Connection refused by server"},
    {10062, ELOOP, "WSAELOOP"},
    {10063, ENAMETOOLONG, "WSAENAMETOOLONG"},
    {10064, EHOSTDOWN, "WSAEHOSTDOWN"},
    {10065, EHOSTUNREACH, "WSAEHOSTUNREACH"},
    {10066, ENOTEMPTY, "WSAENOTEMPTY"},
    {10067, kNone, "WSAEPROCLIM"},
    {10068, EUSERS, "WSAEUSERS"},
    {10069, EDQUOT, "WSAEDQUOT"},
    {10070, ESTALE, "WSAESTALE"},
    {10071, EREMOTE, "WSAEREMOTE"},
    {10091, kNone, "Winsock driver not ready"},
    {10092, kNone, "Requested winsock version not supported"},
    {10093, kNone, "WSANOTINITIALISED"},
    {11001, kNone, "Host name not found"},
    {11002, kNone, "Host name not found"},
    {11003, kNone, "Non-recoverable error looking up host"},
    {11004, kNone, "Host name not found"},
};

}  // namespace

int SocketErrorFromErrno(int number) {
  // EPIPE, the error of writing to a closed connection, has no row in the table; without this line
  // it would come back as a bare errno number.
  if (number == EPIPE) return WSAECONNRESET;
  for (const ErrorRow& row : kErrors) {
    if (row.errnoValue == number) return row.code;
  }
  return number;
}

std::string_view SocketErrorName(int code) {
  for (const ErrorRow& row : kErrors) {
    if (row.code == code) return row.text;
  }
  return "Unknown error";
}

}  // namespace nuvel
