/*
 * Writes a decoded attachment under a free name and deletes it again unless Commit succeeds.
 * Whether file_ is open records the state: a failure closes and removes the file, after which
 * Write ignores its bytes and Commit raises. Bytes gather in pending_ and are written in larger
 * pieces, the last of them by Commit.
 */
#include "online/attachments/attachment_file.h"

#include <optional>

#include "core/files/file_path.h"
#include "online/attachments/attachment_name.h"

namespace nuvel {
namespace {

constexpr size_t kBytesPerWrite = size_t{256} * 1024;

std::optional<std::string> FreePath(const std::string& directory, const AttachmentName& name) {
  for (int counter = 0; counter <= AttachmentName::kLastCounter; ++counter) {
    const std::string fileName = name.Numbered(counter);
    if (IsOwnFileName(fileName) || FileSystem::NameIsTaken(directory + fileName)) continue;
    return directory + fileName;
  }
  return std::nullopt;
}

}  // namespace

AttachmentFile::AttachmentFile(const std::string& directory, std::string_view postedName) {
  const AttachmentName name(postedName);
  const std::string prefix = AddTrailingSlash(directory);
  const std::optional<std::string> freePath = FreePath(prefix, name);
  // With no free name the path is still filled in, for the error that Commit raises; no file is
  // opened.
  path_ = freePath.value_or(prefix + name.Numbered(0));
  try {
    if (freePath) file_ = File(path_, OpenMode::CreateNew);
  } catch (const XError&) {
    Discard();
  }
}

AttachmentFile::~AttachmentFile() { Discard(); }

void AttachmentFile::Write(std::string_view bytes) {
  if (!file_.IsOpen()) return;
  pending_ += bytes;
  try {
    if (pending_.size() >= kBytesPerWrite) WritePending();
  } catch (const XError&) {
    Discard();
  }
}

// The stored articles are given up for this file, so it must outlive the power.
std::string AttachmentFile::Commit() {
  try {
    if (file_.IsOpen()) {
      // The rest must be written before the sync to be covered by it. Close comes last, since from
      // then on Discard leaves the file alone.
      WritePending();
      file_.Sync();
      SyncDirectoryOf(path_);
      file_.Close();
      return path_;
    }
  } catch (const XError&) {
    Discard();
  }
  throw WriteError(path_);
}

void AttachmentFile::WritePending() {
  const auto size = static_cast<int64_t>(pending_.size());
  // length_ is the offset of the next piece, so it moves on only after the write has succeeded.
  file_.WriteAt(length_, pending_);
  file_.BeginSync(length_, size);
  length_ += size;
  pending_.clear();
}

// Only a file that was made here is ever open.
void AttachmentFile::Discard() {
  if (!file_.IsOpen()) return;
  file_.Close();
  FileSystem::Get().Remove(path_);
}

}  // namespace nuvel
