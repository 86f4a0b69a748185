/*
 * Wraps the POSIX file calls in methods that report failure through their results, such as -1,
 * false or a short count. Open hands out a descriptor that goes back through Close. Read and Write
 * take explicit offsets and share a loop that carries on after partial transfers. Sync covers a
 * file's contents, while a rename needs SyncDirectoryOf after it to become durable.
 */
#include "platform/system/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace nuvel {
namespace {

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return O_RDONLY;
    case OpenMode::Update:
      return O_RDWR | O_CREAT;
    case OpenMode::Truncate:
      return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::CreateNew:
      return O_RDWR | O_CREAT | O_EXCL;
    case OpenMode::UpdateHere:
      return O_RDWR | O_CREAT | O_NOFOLLOW;
    case OpenMode::TruncateHere:
      break;
  }
  return O_RDWR | O_CREAT | O_NOFOLLOW | O_TRUNC;
}

// The other modes may open something else that has the name, such as a device; CreateNew can only
// yield the file it has just made.
bool MustBeRegular(OpenMode mode) {
  return mode == OpenMode::Read || mode == OpenMode::UpdateHere || mode == OpenMode::TruncateHere;
}

bool IsRegular(int file) {
  struct stat status = {};
  return fstat(file, &status) == 0 && S_ISREG(status.st_mode);
}

// Repeats `transfer(done)` until all of `size` is done or it stops making progress.
template <typename Transfer>
size_t TransferAll(size_t size, Transfer transfer) {
  size_t done = 0;
  while (done < size) {
    // For 10 bytes of which the first call moves 4, the second is asked for the remaining 6 at
    // offset 4.
    const ssize_t count = transfer(done);
    if (count > 0) {
      done += static_cast<size_t>(count);
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  return done;
}

}  // namespace

FileSystem& FileSystem::Native() {
  static FileSystem native;
  return native;
}

int FileSystem::Open(const std::string& path, OpenMode mode, int permissions) {
  // Without O_NONBLOCK, opening a named pipe would wait for its other end.
  const int file = open(path.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK, permissions);
  // The check looks at the open descriptor, not at the path, so it holds even if the name is given
  // to another file meanwhile.
  if (file < 0 || !MustBeRegular(mode) || IsRegular(file)) return file;
  close(file);
  return -1;
}

int FileSystem::OpenTemporary() {
  char name[] = "nuvel-spool-XXXXXX";
  const int file = mkostemp(name, O_CLOEXEC);
  // The open descriptor keeps the file's data alive after its name is gone; the system frees it at
  // the last close.
  if (file >= 0) unlink(name);
  return file;
}

void FileSystem::Close(int file) { close(file); }

size_t FileSystem::Read(int file, int64_t offset, void* buffer, size_t size) {
  return TransferAll(size, [&](size_t done) {
    return pread(file, static_cast<char*>(buffer) + done, size - done,
                 offset + static_cast<off_t>(done));
  });
}

bool FileSystem::Write(int file, int64_t offset, const void* bytes, size_t size) {
  return size == TransferAll(size, [&](size_t done) {
           return pwrite(file, static_cast<const char*>(bytes) + done, size - done,
                         offset + static_cast<off_t>(done));
         });
}

bool FileSystem::Truncate(int file, int64_t length) { return ftruncate(file, length) == 0; }

bool FileSystem::Sync(int file) { return fdatasync(file) == 0; }

bool FileSystem::SyncDirectoryOf(const std::string& path) {
  // "a/b.txt" gives "a/.". For "b.txt" rfind finds nothing, npos + 1 wraps to 0, and the folder is
  // ".".
  const std::string folder = path.substr(0, path.rfind('/') + 1) + ".";
  const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return false;
  // Some file systems cannot sync a directory, and have no need to.
  const bool synced = fsync(directory) == 0 || errno == EINVAL;
  close(directory);
  return synced;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSystem::Remove(const std::string& path) {
  // A name that was already missing counts as removed.
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

void FileSystem::BeginSync(int file, int64_t offset, int64_t size) {
  sync_file_range(file, offset, size, SYNC_FILE_RANGE_WRITE);
}

int64_t FileSystem::Length(int file) {
  struct stat status = {};
  return fstat(file, &status) == 0 ? status.st_size : 0;
}

FileStatus FileSystem::Status(const std::string& path) {
  struct stat status = {};
  if (stat(path.c_str(), &status) != 0) return {};
  // For the superuser access() grants writing even to a file without any write bit, so the mode
  // must have one as well.
  const bool anyoneMayWrite = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return {.kind = S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other,
          .isDirectory = S_ISDIR(status.st_mode),
          .writable = anyoneMayWrite && access(path.c_str(), W_OK) == 0,
          .permissions = static_cast<int>(status.st_mode & ACCESSPERMS),
          .size = status.st_size};
}

bool FileSystem::NameIsTaken(const std::string& path) {
  struct stat status = {};
  // lstat looks at the link itself, so a dangling one is found too.
  return lstat(path.c_str(), &status) == 0;
}

std::string FileSystem::Resolve(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  return error ? path : resolved.string();
}

std::vector<std::string> FileSystem::NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  // The iterator promises no order of its own.
  std::sort(names.begin(), names.end());
  return names;
}

std::string FileSystem::WorkingDirectory() { return Resolve("."); }

}  // namespace nuvel
