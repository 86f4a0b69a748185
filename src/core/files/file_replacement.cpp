#include "core/files/file_replacement.h"

#include <utility>

namespace nuvel {

// The user is told of the file that they know, not of the one beside it.
template <typename Step>
void FileReplacement::InNameOfTarget(Step step) const {
  try {
    step();
  } catch (const XError&) {
    throw WriteError(path_);
  }
}

FileReplacement::FileReplacement(const std::string& path, std::optional<int> permissions)
    : path_(path), target_(FileSystem::Resolve(path)) {
  const FileStatus old = FileSystem::Status(target_);
  const bool isNew = old.kind == FileKind::Missing;
  // A rename would also replace what may not be written.
  if (!isNew && (old.kind != FileKind::Regular || !old.writable)) throw WriteError(path_);
  InNameOfTarget([&] {
    if (FileSystem::NameIsTaken(Beside())) RemoveFile(Beside());
    file_ = File(Beside(), OpenMode::CreateNew,
                 permissions.value_or(isNew ? kSharedFile : old.permissions));
  });
}

FileReplacement::~FileReplacement() {
  if (file_.IsOpen()) FileSystem::Get().Remove(Beside());
}

void FileReplacement::Append(std::string_view bytes) {
  InNameOfTarget([&] { file_.WriteAt(length_, bytes); });
  length_ += static_cast<int64_t>(bytes.size());
}

void FileReplacement::StartWriting() { file_.BeginSync(0, length_); }

File FileReplacement::Commit() {
  InNameOfTarget([&] {
    file_.Sync();
    file_.MoveTo(target_);
  });
  // The new content is in place and cannot be taken back, so this step must not raise.
  FileSystem::Get().SyncDirectoryOf(target_);
  return std::move(file_);
}

void ReplaceFile(const std::string& path, std::string_view content,
                 std::optional<int> permissions) {
  FileReplacement replacement(path, permissions);
  replacement.Append(content);
  replacement.Commit();
}

}  // namespace nuvel
