#include "platform/desktop/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <string>

#include "platform/system/file_system.h"

namespace nuvel {
namespace {

constexpr char kLockFile[] = "nuvel.lock";

// A name outside the file system: the directory's path may be too long for a socket, and nothing is
// left behind.
class SocketAddress {
 public:
  SocketAddress() {
    struct stat directory = {};
    stat(".", &directory);
    const std::string name =
        "nuvel/" + std::to_string(directory.st_dev) + "/" + std::to_string(directory.st_ino);
    address_.sun_family = AF_UNIX;
    name.copy(address_.sun_path + 1, sizeof address_.sun_path - 1);
  }

  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t Size() const { return sizeof address_; }

 private:
  sockaddr_un address_ = {};
};

// Where no lock can be had at all, as on a read-only disk, the program still runs.
bool Claim(int lockFile) { return flock(lockFile, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

}  // namespace

SingleInstance::SingleInstance()
    : lock_(open(kLockFile, O_RDWR | O_CREAT | O_CLOEXEC, kPrivateFile)),
      socket_(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
      isFirst_(Claim(lock_.Get())) {}

void SingleInstance::Listen(std::function<void()> raise) {
  const SocketAddress address;
  if (bind(socket_.Get(), address.Get(), address.Size()) != 0) return;
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this, raise = std::move(raise)] {
    char request = 0;
    if (recv(socket_.Get(), &request, sizeof request, 0) >= 0) raise();
  });
  notifier_.setSocket(socket_.Get());
  notifier_.setEnabled(true);
}

void SingleInstance::RaiseFirst() const {
  const SocketAddress address;
  const char request = 0;
  sendto(socket_.Get(), &request, sizeof request, MSG_NOSIGNAL, address.Get(), address.Size());
}

}  // namespace nuvel
