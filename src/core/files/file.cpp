/*
 * Wraps a descriptor in a move-only owner and turns failed changes into WriteError. Reads go
 * through the const methods, which treat a file that is not open as empty; writes, truncation,
 * syncs and renames pass their result to Require, which throws with the path. The free functions
 * at the end apply the same rule to whole files and names.
 */
#include "core/files/file.h"

#include <algorithm>
#include <utility>

#include "core/base/format.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr uint32_t kWriteFailed = 0x100C07A7;
constexpr uint32_t kReadFailed = 0x100C07A8;

void Require(bool succeeded, const std::string& path) {
  if (!succeeded) throw WriteError(path);
}

}  // namespace

XError WriteError(const std::string& path) {
  return {kWriteFailed, kInternalError,
          FormatString("Unable to write file \"%.400s\"", PathForDisplay(path))};
}

XError ReadError(const std::string& path) {
  return {kReadFailed, kInternalError,
          FormatString("Unable to read file \"%.400s\"", PathForDisplay(path))};
}

File::File(std::string path, OpenMode mode, int permissions)
    : path_(std::move(path)), descriptor_(FileSystem::Get().Open(path_, mode, permissions)) {
  // Only mode Read may leave the object without a descriptor, so callers using that mode must
  // check IsOpen.
  Require(IsOpen() || mode == OpenMode::Read, path_);
}

File File::Temporary() {
  File file;
  // Nothing is opened under this name; it gives error messages something to show.
  file.path_ = "nuvel-spool";
  file.descriptor_ = FileSystem::Get().OpenTemporary();
  Require(file.IsOpen(), file.path_);
  return file;
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
File::File(File&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

File& File::operator=(File&& other) noexcept {
  if (this == &other) return *this;
  // The old descriptor is closed first, or overwriting it would leak it.
  Close();
  path_ = std::move(other.path_);
  descriptor_ = std::exchange(other.descriptor_, -1);
  return *this;
}

int64_t File::Length() const { return IsOpen() ? FileSystem::Length(descriptor_) : 0; }

size_t File::ReadAt(int64_t offset, void* buffer, size_t size) const {
  return IsOpen() ? FileSystem::Get().Read(descriptor_, offset, buffer, size) : 0;
}

// Clamps a request to the bytes between offset and the end: with a length of 100, offset 90 and
// size 50 give 10, and offset 120 gives 0.
size_t File::Available(int64_t offset, size_t size) const {
  const int64_t available = offset < 0 ? 0 : std::max<int64_t>(0, Length() - offset);
  return std::min(size, static_cast<size_t>(available));
}

std::string File::ReadAt(int64_t offset, size_t size) const {
  std::string bytes(Available(offset, size), '\0');
  // Drops the zero padding when fewer bytes arrive than the length promised.
  bytes.resize(ReadAt(offset, bytes.data(), bytes.size()));
  return bytes;
}

std::string File::ReadAll(int64_t offset, size_t size) const {
  const size_t wanted = Available(offset, size);
  std::string bytes = ReadAt(offset, wanted);
  if (bytes.size() < wanted) throw ReadError(path_);
  return bytes;
}

void File::WriteAt(int64_t offset, std::string_view bytes) {
  if (bytes.empty()) return;
  Require(FileSystem::Get().Write(descriptor_, offset, bytes.data(), bytes.size()), path_);
}

void File::Truncate(int64_t length) {
  Require(FileSystem::Get().Truncate(descriptor_, length), path_);
}

void File::Sync() { Require(FileSystem::Get().Sync(descriptor_), path_); }

void File::BeginSync(int64_t offset, int64_t size) {
  FileSystem::BeginSync(descriptor_, offset, size);
}

void File::MoveTo(const std::string& path) {
  RenameFile(path_, path);
  // Reached only if the rename succeeded, so after a failure the path still names the file's real
  // place.
  path_ = path;
}

void File::Close() {
  // The descriptor is reset as it is handed over, so a second Close, or the destructor, does
  // nothing.
  if (IsOpen()) FileSystem::Get().Close(std::exchange(descriptor_, -1));
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const File file(path, OpenMode::Read);
  if (!file.IsOpen()) return std::nullopt;
  // The huge size is clamped to the file's length, so an empty file gives an empty string, not
  // nullopt.
  return file.ReadAll(0, std::string::npos);
}

void RenameFile(const std::string& from, const std::string& to) {
  Require(FileSystem::Get().Rename(from, to), to);
}

void RemoveFile(const std::string& path) { Require(FileSystem::Get().Remove(path), path); }

void SyncDirectoryOf(const std::string& path) {
  Require(FileSystem::Get().SyncDirectoryOf(path), path);
}

}  // namespace nuvel
