// The text behind an article's overview line: its body, or the note of the file that it became.
#include "core/base/format.h"
#include "core/base/strings.h"
#include "store/articles/article_file.h"
#include "store/articles/body_writer.h"

namespace nuvel {
namespace {

constexpr std::string_view kSavedFileField = "X-Attachment: ";
constexpr size_t kMaxSavedFileLine = 8192;

std::string SavedFileLine(std::string_view fileName) {
  return FormatWhole("%s%s\r\n", kSavedFileField, fileName);
}

}  // namespace

std::unique_ptr<IStreamFile> ArticleFile::OpenBodyStream(int index) const {
  return data_.OpenText(index_.Get(index));
}

// Only the first line, and only of a saved article, is the program's own. Any other line came from
// the poster, who must not choose which file is launched or deleted.
std::string ArticleFile::SavedFileName(int index) const {
  const ArticleRec record = index_.Get(index);
  if (!record.saved || !record.HasText()) return {};
  const std::string text = data_.OpenText(record)->Read(kMaxSavedFileLine);
  const size_t end = text.find(kCrLf);
  if (!text.starts_with(kSavedFileField) || end == std::string::npos) return {};
  return text.substr(kSavedFileField.size(), end - kSavedFileField.size());
}

std::unique_ptr<BodyWriter> ArticleFile::BeginBodyWrite(int index) {
  const ArticleRec record = index_.Get(index);
  return NewStream(record, record.saved ? SavedFileLine(SavedFileName(index)) : "");
}

void ArticleFile::EndBodyWrite(int index, BodyWriter* writer) {
  if (writer) {
    ArticleRec record = index_.Get(index);
    // The body may have been saved by another task since the writer began without the file's name.
    record.saved = record.retrievedAgain = record.saved && writer->NamesSavedFile();
    SwitchStream(index, record, *writer);
  } else {
    NoteBodyUnavailable(index);
  }
  EndRetrieval(index, writer != nullptr);
}

void ArticleFile::NoteBodyUnavailable(int index) {
  ArticleRec record = index_.Get(index);
  if (!record.NeedsBody()) return;
  if (record.HasText()) return WriteSavedNote(index, SavedFileName(index), true);
  record.bodyLength = ArticleRec::kUnavailable;
  index_.Put(index, record);
}

void ArticleFile::MarkSavedAsFile(int index, std::string_view fileName) {
  if (!fileName.empty()) WriteSavedNote(index, fileName, false);
  EndRetrieval(index, !fileName.empty());
}

void ArticleFile::WriteSavedNote(int index, std::string_view fileName, bool unavailable) {
  ArticleRec record = index_.Get(index);
  const std::unique_ptr<BodyWriter> writer = NewStream(record, SavedFileLine(fileName));
  writer->Write(FormatWhole("\r\n\r\n[Saved as file: %s]\r\n", fileName));
  if (unavailable) writer->Write("\r\n[Sorry.  This article's body is no longer available.]\r\n");
  record.saved = true;
  record.retrievedAgain = false;
  SwitchStream(index, record, *writer);
}

void ArticleFile::ResetBody(int index) {
  ArticleRec record = index_.Get(index);
  const bool keepsText = record.HasBody();
  record.saved = record.retrievedAgain = false;
  if (keepsText) return index_.Put(index, record);
  SwitchStream(index, record, *NewStream(record, {}));
}

std::unique_ptr<BodyWriter> ArticleFile::NewStream(const ArticleRec& record,
                                                   std::string_view savedFileLine) const {
  return std::make_unique<BodyWriter>(data_.Blocks(), data_.ReadLine(record), savedFileLine);
}

// The old stream's blocks are called free in the file by the next write. One that another record
// names stays with it.
void ArticleFile::SwitchStream(int index, ArticleRec record, BodyWriter& writer) {
  const ArticleRec old = record;
  const bool oldIsShared = index_.IsShared(old.region);
  OStreamFile& stream = writer.Stream();
  stream.CloseAndFlush();
  record.region = stream.FirstBlock();
  record.lineLength = static_cast<uint16_t>(writer.LineLength());
  record.bodyLength = static_cast<int32_t>(stream.Length() - writer.LineLength());
  try {
    index_.Put(index, record);
  } catch (const XError&) {
    data_.Free(record);
    throw;
  }
  if (!oldIsShared) data_.Free(old);
}

void ArticleFile::EndRetrieval(int index, bool somethingCame) {
  retrieving_.Remove(index);
  states_.marked.Remove(index);
  states_.markedBinary.Remove(index);
  if (somethingCame) states_.unread.Add(index);
  dirty_ = true;
}

}  // namespace nuvel
