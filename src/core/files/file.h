#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/xerror.h"
#include "platform/system/file_system.h"

// Reading is lenient: what cannot be read is not there; but ReadAll, and the record files, raise
// ReadError for what the file has and cannot be read. Every change that fails or falls short raises
// WriteError.
namespace nuvel {

// Unable to write file "path".
XError WriteError(const std::string& path);
// Unable to read file "path": for what lies in the file and cannot be taken for nothing.
XError ReadError(const std::string& path);

// An open file, or none. Every file operation of the program goes through here.
class File {
 public:
  File() = default;
  // A file that cannot be opened raises, except in mode Read, where it is not open and is empty.
  File(std::string path, OpenMode mode, int permissions = kSharedFile);
  // A nameless file that vanishes when it is closed.
  static File Temporary();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File() { Close(); }

  bool IsOpen() const { return descriptor_ >= 0; }
  const std::string& Path() const { return path_; }
  int64_t Length() const;
  // Returns the number of bytes read.
  size_t ReadAt(int64_t offset, void* buffer, size_t size) const;
  // As many of `size` bytes as the file has; never allocates more than that.
  std::string ReadAt(int64_t offset, size_t size) const;
  // The same, but raises ReadError when any of those bytes cannot be read: for stored data, of
  // which a part must not be taken for all.
  std::string ReadAll(int64_t offset, size_t size) const;

  void WriteAt(int64_t offset, std::string_view bytes);
  void Truncate(int64_t length);
  void Sync();
  // Lets the disk start on a range that a later Sync will wait for.
  void BeginSync(int64_t offset, int64_t size);
  // Renames the file, which stays open.
  void MoveTo(const std::string& path);
  void Close();

 private:
  size_t Available(int64_t offset, size_t size) const;

  std::string path_;
  int descriptor_ = -1;
};

// None when the file cannot be opened. Raises ReadError when it cannot be read whole.
std::optional<std::string> ReadWholeFile(const std::string& path);
void RenameFile(const std::string& from, const std::string& to);
// A missing file is no error.
void RemoveFile(const std::string& path);
// Makes the renames and new names in the directory that holds `path` durable.
void SyncDirectoryOf(const std::string& path);

}  // namespace nuvel
