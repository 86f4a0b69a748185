/*
 * Keeps the text of a signature, either its own or that of a named file. Set only notes an edited
 * file text in memory; from then on GetText and TextToSend prefer it to the file's content, and
 * Write puts it into the file. SignatureFile reads the file anew for each call, so text and status
 * follow what is on disk.
 */
#include "online/outbox/signature.h"

#include <algorithm>
#include <ostream>

#include "core/base/strings.h"
#include "core/files/file_path.h"
#include "core/files/file_replacement.h"
#include "core/grammar/msg_scanner.h"

namespace nuvel {
namespace {

struct SignatureFile {
  explicit SignatureFile(const std::string& path) {
    const File file(path, OpenMode::Read);
    const std::string bytes = file.ReadAt(0, Signature::kMaxLength);
    isUnreadable = static_cast<int64_t>(bytes.size()) <
                   std::min<int64_t>(file.Length(), Signature::kMaxLength);
    const std::string_view shown = std::string_view(bytes).substr(0, bytes.find('\0'));
    text = WithCrLf(shown);
    // Only a file without a single CR LF counts, and RewriteFile then gives it back its bare line
    // feeds. A mixed file is written with CR LF throughout.
    hasBareLineFeeds = text != shown && shown.find(kCrLf) == std::string::npos;
    // A rewrite must not lose what was never shown, so a file with a zero byte or too many bytes
    // is read-only. So is one of 3990 bytes with 20 bare line feeds, as its text grows to 4010,
    // over the limit of 3999.
    const bool isWhole =
        static_cast<int64_t>(shown.size()) == file.Length() && text.size() <= Signature::kMaxLength;
    const FileStatus found = FileSystem::Status(path);
    if (found.kind != FileKind::Regular) return;
    status = file.IsOpen() && found.writable && isWhole ? SignatureStatus::WritableFile
                                                        : SignatureStatus::ReadOnlyFile;
  }

  std::string text;
  SignatureStatus status = SignatureStatus::MissingFile;
  bool hasBareLineFeeds = false;
  // Bytes that the file has within the length that a signature can hold could not be read.
  bool isUnreadable = false;
};

}  // namespace

SignatureText Signature::GetText(const std::string& fileName) const {
  if (fileName.empty()) return {text_, SignatureStatus::Text};
  const SignatureFile file(fileName);
  const bool isEdited = editedFileText_ && fileName == fileName_;
  return {isEdited ? *editedFileText_ : file.text, file.status};
}

std::string Signature::TextToSend() const {
  if (fileName_.empty() || editedFileText_) return GetText().text;
  const SignatureFile file(fileName_);
  if (file.isUnreadable) throw ReadError(fileName_);
  return file.text;
}

bool Signature::Set(std::string_view text, const std::string& fileName) {
  const SignatureFile file(fileName);
  if (!fileName.empty() && file.status == SignatureStatus::MissingFile) return false;
  const std::string lines = WithCrLf(text);
  fileName_ = fileName;
  // An older edit belongs to the file named before. A new one is kept only if it differs from the
  // text of a writable file; text given for a read-only file is dropped, and the result is still
  // true.
  editedFileText_.reset();
  if (fileName.empty()) {
    text_ = lines;
  } else if (file.status == SignatureStatus::WritableFile && lines != file.text) {
    editedFileText_ = lines;
  }
  return true;
}

void Signature::Write(std::ostream& out) const {
  MsgFields::WriteFieldLine(out, FIELD::XSignature, name_);
  if (!fileName_.empty()) MsgFields::WriteFieldLine(out, FIELD::XSignatureFile, fileName_);
  const std::string body = fileName_.empty() ? WithCrLf(text_) : "";
  MSGScanner(std::string_view(body)).CopyBody(out, MsgScanMode::Transmission);
  if (editedFileText_) RewriteFile();
}

void Signature::RewriteFile() const {
  const SignatureFile file(fileName_);
  // Also the case when an earlier Write has stored the text, as the edit is not cleared after
  // writing.
  if (file.text == *editedFileText_) return;
  // Checked again, because the file may have changed since Set.
  if (file.status != SignatureStatus::WritableFile) throw WriteError(fileName_);
  std::string content = *editedFileText_;
  if (file.hasBareLineFeeds) std::erase(content, '\r');
  ReplaceFile(fileName_, content);
}

}  // namespace nuvel
