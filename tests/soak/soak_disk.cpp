/*
 * Two kinds of disk that can be filled on demand stand behind SoakDisk::Make. Where mounting is
 * allowed, a small tmpfs is filled by a ballast file, and the programs meet a disk that is really
 * full. Otherwise the room goes into an environment variable, and a started program that calls
 * FullDiskFromEnvironment gets a file system that counts the room down and fails with ENOSPC.
 */
#include "soak/soak_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace nuvel {
namespace {

namespace fs = std::filesystem;

// SeamDisk writes this variable in the soak and FullDiskFromEnvironment reads it in the program
// started, so both must use the same name.
constexpr const char* kRoomVariable = "NUVEL_SOAK_ROOM";
// Describe gives this size in words, so the two have to change together.
constexpr int64_t kMountedSize = int64_t{512} << 20;

std::string MakeTemporaryFolder(const char* pattern) {
  // mkdtemp writes the unique name over the six X's in place, which is why it gets a string of its
  // own to change.
  std::string name = fs::temp_directory_path() / pattern;
  if (!mkdtemp(name.data())) throw std::runtime_error("Cannot make " + name);
  return name;
}

// For a soak that is interrupted: its disk goes with it. One soak runs in a process.
char interruptedMount[256];

// No destructor runs on this way out. The handler keeps to system calls and a fixed array, as a
// signal can arrive in the middle of an allocation. The exit code follows the shell's custom:
// SIGINT, number 2, gives 130.
void UnmountAndEnd(int signal) {
  umount2(interruptedMount, MNT_DETACH);
  rmdir(interruptedMount);
  _exit(128 + signal);
}

// A tmpfs of its own, which a ballast file fills. Lazily unmounted, in case a program that the
// soak started still holds a file open there.
class MountedDisk : public SoakDisk {
 public:
  explicit MountedDisk(std::string mountPoint)
      : mountPoint_(std::move(mountPoint)), folder_(mountPoint_ + "/nuvel") {
    fs::create_directory(folder_);
    // At most 255 bytes are copied, so the last byte of the zeroed array still ends the string.
    // The path is in place before the handlers that use it are set.
    mountPoint_.copy(interruptedMount, sizeof interruptedMount - 1);
    signal(SIGINT, UnmountAndEnd);
    signal(SIGTERM, UnmountAndEnd);
  }
  ~MountedDisk() override {
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    umount2(mountPoint_.c_str(), MNT_DETACH);
    rmdir(mountPoint_.c_str());
  }

  std::string Describe() const override { return "a tmpfs of 512 MiB mounted for the run"; }
  const std::string& Folder() const override { return folder_; }

  void Fill(int64_t room) override {
    // An older ballast would count as used space in the figures below, so it goes first.
    Empty();
    struct statvfs disk {};
    statvfs(mountPoint_.c_str(), &disk);
    const int64_t free = static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize);
    const int ballast = open(Ballast().c_str(), O_CREAT | O_WRONLY, 0600);
    // posix_fallocate reserves real space, where merely setting a length would leave a hole. With
    // 512 MiB free and a room of 1 MiB the ballast takes 511 MiB. A length of zero is refused, so
    // at least one byte is asked for.
    if (ballast < 0 || posix_fallocate(ballast, 0, std::max<int64_t>(free - room, 1)) != 0) {
      throw std::runtime_error("Cannot fill " + mountPoint_);
    }
    close(ballast);
  }
  // Removing a ballast that does not exist is no error, so this may be called at any time.
  void Empty() override { fs::remove(Ballast()); }

 private:
  std::string Ballast() const { return mountPoint_ + "/ballast"; }

  std::string mountPoint_;
  std::string folder_;
};

// The programs that the soak starts see the room in the environment.
class SeamDisk : public SoakDisk {
 public:
  SeamDisk() : folder_(MakeTemporaryFolder("nuvel-soak-XXXXXX")) {}
  ~SeamDisk() override { Empty(), fs::remove_all(folder_); }

  std::string Describe() const override { return "the file seam (no mount allowed)"; }
  const std::string& Folder() const override { return folder_; }
  // Only programs started after this see the new room, as a running one has read its value
  // already.
  void Fill(int64_t room) override { setenv(kRoomVariable, std::to_string(room).c_str(), 1); }
  void Empty() override { unsetenv(kRoomVariable); }

 private:
  std::string folder_;
};

std::unique_ptr<SoakDisk> TryMount() {
  const std::string mountPoint = MakeTemporaryFolder("nuvel-soak-disk-XXXXXX");
  const std::string options = "size=" + std::to_string(kMountedSize) + ",mode=0700";
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0) {
    return std::make_unique<MountedDisk>(mountPoint);
  }
  rmdir(mountPoint.c_str());
  return nullptr;
}

}  // namespace

std::unique_ptr<SoakDisk> SoakDisk::Make() {
  if (std::unique_ptr<SoakDisk> mounted = TryMount()) return mounted;
  return std::make_unique<SeamDisk>();
}

// Only growth uses up room, so overwriting still works on a full disk. With a file of 100 bytes
// and a room of 50, writing 80 bytes at offset 90 would grow it by 70. Then 100 + 50 - 90 = 60
// bytes are written, the room drops to 0 and the call fails.
bool FullDiskFileSystem::Write(int file, int64_t offset, const void* bytes, size_t size) {
  const int64_t end = offset + static_cast<int64_t>(size);
  const int64_t growth = std::max<int64_t>(0, end - Length(file));
  if (growth <= room_) {
    room_ -= growth;
    return FileSystem::Write(file, offset, bytes, size);
  }
  const auto fits = static_cast<size_t>(std::max<int64_t>(0, Length(file) + room_ - offset));
  room_ = 0;
  if (fits > 0) FileSystem::Write(file, offset, bytes, fits);
  // This is set after the partial write, which could change errno itself.
  errno = ENOSPC;
  return false;
}

// Lengthening a file succeeds whole or not at all. Shortening it counts as no growth and does not
// give room back.
bool FullDiskFileSystem::Truncate(int file, int64_t length) {
  const int64_t growth = std::max<int64_t>(0, length - Length(file));
  if (growth > room_) return errno = ENOSPC, false;
  room_ -= growth;
  return FileSystem::Truncate(file, length);
}

std::unique_ptr<FullDiskFileSystem> FullDiskFromEnvironment() {
  const char* room = getenv(kRoomVariable);
  return room ? std::make_unique<FullDiskFileSystem>(std::stoll(room)) : nullptr;
}

}  // namespace nuvel
