#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/seam.h"

namespace nuvel {

enum class OpenMode {
  Read,       // An existing regular file.
  Update,     // Read and write; made when missing.
  Truncate,   // As Update, and emptied.
  CreateNew,  // Fails when anything has that name, a link included.
  // As Update and Truncate, but only for a regular file that the name itself gives: never through
  // a link.
  UpdateHere,
  TruncateHere,
};

enum class FileKind { Missing, Regular, Other };

struct FileStatus {
  FileKind kind = FileKind::Missing;
  bool isDirectory = false;
  bool writable = false;
  int permissions = 0;
  int64_t size = 0;
};

inline constexpr int kSharedFile = 0666;  // Less the user's umask.
inline constexpr int kPrivateFile = 0600;

// The file calls of the machine. The base class is the real thing; tests override what is to fail.
// Paths are native bytes.
class FileSystem {
 public:
  static FileSystem& Get() { return Seam<FileSystem>::Current(); }
  static FileSystem& Native();
  virtual ~FileSystem() = default;

  // A descriptor, or -1.
  virtual int Open(const std::string& path, OpenMode mode, int permissions);
  // A file without a name in the working directory, which vanishes when closed; or -1.
  virtual int OpenTemporary();
  virtual void Close(int file);
  // The number of bytes read: short at the end of the file and on an error.
  virtual size_t Read(int file, int64_t offset, void* buffer, size_t size);
  // False unless every byte was written.
  virtual bool Write(int file, int64_t offset, const void* bytes, size_t size);
  virtual bool Truncate(int file, int64_t length);
  virtual bool Sync(int file);
  // Makes the renames within the directory that holds `path` durable.
  virtual bool SyncDirectoryOf(const std::string& path);
  virtual bool Rename(const std::string& from, const std::string& to);
  // True when nothing has that name afterwards.
  virtual bool Remove(const std::string& path);

  // Starts writing a range to the disk without waiting, so that a later Sync has less to do.
  static void BeginSync(int file, int64_t offset, int64_t size);
  static int64_t Length(int file);
  // Follows links.
  static FileStatus Status(const std::string& path);
  // Whether anything has that name, be it a link that leads nowhere.
  static bool NameIsTaken(const std::string& path);
  // The absolute path with every link followed; `path` itself when it leads nowhere.
  static std::string Resolve(const std::string& path);
  // In byte order, without "." and ".."; none when the directory cannot be read.
  static std::vector<std::string> NamesIn(const std::string& directory);
  // Without a trailing separator.
  static std::string WorkingDirectory();
};

}  // namespace nuvel
