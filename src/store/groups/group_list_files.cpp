#include "store/groups/group_list_files.h"

#include <algorithm>

#include "core/base/strings.h"
#include "core/files/file_array.h"

namespace nuvel {
namespace {

struct RotatedFile {
  const char* current;
  const char* temporary;
  const char* backup;
};

constexpr RotatedFile kNames = {"groups.dat", "grpdat.tmp", "grpdat.bak"};
constexpr RotatedFile kIndex = {"groups.idx", "grpidx.tmp", "grpidx.bak"};

constexpr size_t kShortestLine = 1 + kCrLf.size();

using GroupIndexFile = FileArray<GroupRec>;

bool Exists(const char* path) { return FileSystem::NameIsTaken(path); }

std::string Encoded(std::span<const GroupRec> records) {
  std::string bytes(records.size() * GroupRec::kSize, '\0');
  for (size_t i = 0; i < records.size(); ++i) records[i].Encode(&bytes[i * GroupRec::kSize]);
  return bytes;
}

File WriteTemporary(const RotatedFile& rotated, std::string_view content) {
  File file(rotated.temporary, OpenMode::Truncate);
  file.WriteAt(0, content);
  file.BeginSync(0, static_cast<int64_t>(content.size()));
  return file;
}

void RotateIntoPlace(const RotatedFile& rotated) {
  if (Exists(rotated.current)) RenameFile(rotated.current, rotated.backup);
  RenameFile(rotated.temporary, rotated.current);
}

// The temporary index goes first: alone, it would mean that the rotation has been decided.
void UndoRotation() {
  if (!Exists(kNames.current) && Exists(kNames.backup)) RenameFile(kNames.backup, kNames.current);
  RemoveFile(kIndex.temporary);
  SyncDirectoryOf(kIndex.temporary);
  RemoveFile(kNames.temporary);
}

bool TemporaryIndexFitsNames() {
  const GroupIndexFile index(kIndex.temporary, OpenMode::Read);
  const int64_t namesSize = FileSystem::Status(kNames.current).size;
  if (index.Count() == 0) return namesSize == 0;
  const GroupRec last = index.Get(index.Count() - 1);
  return last.nameOffset + last.nameLength + int64_t{kCrLf.size()} == namesSize;
}

// Afterwards there are no temporary files.
void SettleRotation() {
  if (Exists(kNames.temporary)) return UndoRotation();
  if (!Exists(kIndex.temporary)) return;
  if (!TemporaryIndexFitsNames()) return RemoveFile(kIndex.temporary);
  SyncDirectoryOf(kNames.current);
  RotateIntoPlace(kIndex);
  SyncDirectoryOf(kIndex.current);
}

// For when an error is on its way to the user already. The next opening settles what is left.
void TryToUndoRotation() {
  try {
    if (Exists(kNames.temporary)) UndoRotation();
  } catch (const XError&) {
  }
}

}  // namespace

GroupListFiles::GroupListFiles() {
  FinishRotation();
  Load();
}

// Damaged records keep their places, except at the end. No more of them are read than there can be
// names.
void GroupListFiles::Load() {
  list_.names = File(kNames.current, OpenMode::Update).ReadAll(0, GroupRec::kMaxNamesSize);
  const auto most = static_cast<int>(list_.names.size() / kShortestLine);
  std::vector<GroupRec>& records = list_.records;
  records = GroupIndexFile(kIndex.current, OpenMode::Read).GetRange(0, most);
  while (!records.empty() && list_.NameOf(records.back()).empty()) records.pop_back();
}

void GroupListFiles::Put(int first, std::span<const GroupRec> records) {
  index_.WriteAt(int64_t{first} * GroupRec::kSize, Encoded(records));
  std::copy(records.begin(), records.end(), list_.records.begin() + first);
}

void GroupListFiles::Replace(GroupList list) {
  SettleRotation();
  try {
    File names = WriteTemporary(kNames, list.names);
    File index = WriteTemporary(kIndex, Encoded(list.records));
    names.Sync();
    index.Sync();
    SyncDirectoryOf(kIndex.temporary);
    RotateIntoPlace(kNames);
    // The open file follows its rename, so changes reach it however late that comes.
    index_ = std::move(index);
  } catch (const XError&) {
    TryToUndoRotation();
    throw;
  }
  list_ = std::move(list);
}

void GroupListFiles::FinishRotation() {
  SettleRotation();
  index_ = File(kIndex.current, OpenMode::Update);
}

}  // namespace nuvel
