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

// Links are not followed: one could lead anywhere, and would let a second program take another
// file's lock.
constexpr int kLockOpening = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

// The lock needs no writing: a file that may only be read, being read-only to its owner or
// immutable, or lying on a read-only disk, is locked for reading. Where none is on a read-only
// disk, no lock can be had, which counts as EROFS.
bool MayBeLockedForReading(int error) {
  return error == EROFS || error == EACCES || error == EPERM;
}

OpenedLock OpenLockFile() {
  int file = open(SingleInstance::kLockFile, O_RDWR | O_CREAT | kLockOpening, kPrivateFile);
  if (file < 0 && MayBeLockedForReading(errno)) {
    const int writingError = errno;
    file = open(SingleInstance::kLockFile, O_RDONLY | kLockOpening);
    if (file < 0 && errno == ENOENT) errno = writingError;
  }
  return {file, file < 0 ? errno : 0};
}

LockProblem WhyNotOpened(int error) {
  struct stat entry = {};
  if (lstat(SingleInstance::kLockFile, &entry) != 0) return LockProblem::NotMade;
  if (S_ISLNK(entry.st_mode)) return LockProblem::Link;
  if (S_ISDIR(entry.st_mode)) return LockProblem::Folder;
  if (!S_ISREG(entry.st_mode)) return LockProblem::NotAFile;
  return error == EISDIR ? LockProblem::Folder : LockProblem::NotOpened;
}

bool OffersNoLock(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

int LockWithoutWaiting(int file) {
  int result = 0;
  do {
    result = flock(file, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

}  // namespace

SingleInstance::SingleInstance() : SingleInstance(OpenLockFile()) {}

SingleInstance::SingleInstance(OpenedLock opened)
    : lock_(opened.file), socket_(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
  if (opened.file < 0) {
    if (opened.error == EROFS) {
      isFirst_ = true;
    } else {
      problem_ = WhyNotOpened(opened.error);
    }
    return;
  }
  struct stat file = {};
  if (fstat(lock_.Get(), &file) != 0 || !S_ISREG(file.st_mode)) {
    problem_ = LockProblem::NotAFile;
    return;
  }
  const int error = LockWithoutWaiting(lock_.Get());
  isFirst_ = error == 0 || OffersNoLock(error);
  if (!isFirst_ && error != EWOULDBLOCK) problem_ = LockProblem::NotLocked;
}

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
