/*
 * Maps record indexes to byte offsets and offers two ways to change a file. WriteN writes in
 * place. Insert, Delete, WriteAndTruncate and WriteTrailer describe their result to Splice, which
 * streams old bytes and new pieces into a FileReplacement through Rewrite. The old file stays open
 * as the source until the commit succeeds.
 */
#include "core/files/file_array.h"

#include <algorithm>
#include <climits>

#include "core/files/file_replacement.h"

namespace nuvel {
namespace {

void CopyRange(const File& from, int64_t first, int64_t end, FileReplacement& to) {
  constexpr int64_t kBatch = 1 << 18;
  // Copies in pieces of 256 KiB, so memory use does not grow with the file; an empty or reversed
  // range copies nothing.
  for (int64_t at = first; at < end; at += kBatch) {
    const auto size = static_cast<size_t>(std::min(kBatch, end - at));
    const std::string bytes = from.ReadAt(at, size);
    // What cannot be read must not be dropped from the new file.
    if (bytes.size() != size) throw WriteError(from.Path());
    to.Append(bytes);
  }
}

}  // namespace

FileArrayBase::FileArrayBase(int recordSize, const std::string& path, OpenMode mode,
                             int permissions)
    : recordSize_(recordSize), path_(path), file_(path, mode, permissions) {}

int FileArrayBase::Count() const {
  // A partial record is not counted, but a trailer is: with records of 100 bytes, 250 bytes count
  // as 2 even if only one is a record.
  return static_cast<int>(std::min<int64_t>(file_.Length() / recordSize_, INT_MAX));
}

int FileArrayBase::ReadN(int index, char* records, int n) const {
  if (n <= 0) return 0;
  const size_t read = file_.ReadAt(Seek(index), records, static_cast<size_t>(Seek(n)));
  const int whole = static_cast<int>(read / recordSize_);
  // Taken for zeros, such records would be written back as zeros.
  if (whole < std::min(n, Count() - index)) throw ReadError(path_);
  // Also wipes the bytes of a partial last record. Reading 4 records at index 8 of a file of 10
  // returns 2 and zeroes the other two.
  std::fill(records + Seek(whole), records + Seek(n), '\0');
  return whole;
}

int FileArrayBase::ReadRange(int first, int end, char* records) const {
  return ReadN(first, records, end - first);
}

void FileArrayBase::WriteN(int index, const char* records, int n) {
  const int64_t oldLength = file_.Length();
  try {
    file_.WriteAt(Seek(index), {records, static_cast<size_t>(Seek(n))});
  } catch (const XError&) {
    // Only growth is undone; existing records that were partly overwritten stay so.
    if (file_.Length() > oldLength) file_.Truncate(oldLength);
    throw;
  }
}

void FileArrayBase::Splice(int64_t keepUpTo, std::initializer_list<std::string_view> pieces,
                           int64_t resumeAt) {
  const int64_t length = file_.Length();
  Rewrite([&](FileReplacement& content) {
    CopyRange(file_, 0, std::min(keepUpTo, length), content);
    // A splice point past the end is reached with zeros, so the pieces land at their proper
    // offset.
    if (keepUpTo > length) content.Append(std::string(keepUpTo - length, '\0'));
    for (const std::string_view piece : pieces) content.Append(piece);
    CopyRange(file_, resumeAt, length, content);
  });
}

void FileArrayBase::Rewrite(const std::function<void(FileReplacement& content)>& fill) {
  FileReplacement replacement(path_);
  fill(replacement);
  // The assignment closes the old descriptor. If fill or Commit throws, it is never reached and
  // file_ still reads the old content.
  file_ = replacement.Commit();
}

void FileArrayBase::WriteAndTruncate(int index, const char* records, int n,
                                     std::string_view trailer) {
  // Resuming at the file's end copies nothing, so old records and any old trailer behind the new
  // ones are gone.
  Splice(Seek(index), {{records, static_cast<size_t>(Seek(n))}, trailer}, file_.Length());
}

void FileArrayBase::Insert(int index, const char* record) {
  Splice(Seek(index), {{record, static_cast<size_t>(recordSize_)}}, Seek(index));
}

void FileArrayBase::Delete(int index) {
  // With 100-byte records, Delete(1) keeps bytes 0 to 99 and resumes at 200, so a trailer moves up
  // with the later records.
  if (index >= 0 && index < Count()) Splice(Seek(index), {}, Seek(index + 1));
}

void FileArrayBase::WriteTrailer(int recordCount, std::string_view trailer) {
  Splice(Seek(recordCount), {trailer}, file_.Length());
}

int64_t FileArrayBase::TrailerSize(int recordCount) const {
  return std::max<int64_t>(0, file_.Length() - Seek(recordCount));
}

std::string FileArrayBase::ReadRaw(int recordCount, size_t limit) const {
  return file_.ReadAll(Seek(recordCount), limit);
}

}  // namespace nuvel
