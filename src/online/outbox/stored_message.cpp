#include "online/outbox/stored_message.h"

#include <algorithm>

#include "core/base/strings.h"
#include "core/files/file.h"
#include "core/files/stream_file.h"
#include "core/files/stream_store.h"
#include "core/grammar/msg_scanner.h"
#include "core/text/text_buf.h"

namespace nuvel {
namespace {

// A header line cannot hold a line end or begin with a blank, but a path can. Such a path is stored
// behind a quotation mark, with those characters and the backslash escaped.
constexpr char kQuote = '"';
constexpr std::string_view kEscapedCharacters = "\r\n\\";
constexpr std::string_view kEscapeLetters = "rn\\";

std::string QuotedPath(const std::string& path) {
  if (path.find_first_of(kCrLf) == std::string::npos && path.find_first_of(" \t\"") != 0)
    return path;
  std::string quoted = {kQuote};
  for (const char c : path) {
    const size_t escape = kEscapedCharacters.find(c);
    quoted +=
        escape == std::string::npos ? std::string{c} : std::string{'\\', kEscapeLetters[escape]};
  }
  return quoted;
}

std::string UnquotedPath(const std::string& value) {
  if (!value.starts_with(kQuote)) return value;
  std::string path;
  for (size_t at = 1; at < value.size(); ++at) {
    const size_t escape =
        value[at] == '\\' ? kEscapeLetters.find(value[at + 1]) : std::string::npos;
    if (escape != std::string::npos) ++at;
    path += escape == std::string::npos ? value[at] : kEscapedCharacters[escape];
  }
  return path;
}

void ConvertAttachmentPath(MsgFields& fields, std::string (*convert)(const std::string&)) {
  if (!fields.Has(FIELD::XAttachment)) return;
  fields.Set(FIELD::XAttachment, convert(fields.Value(FIELD::XAttachment)));
}

// A stored text holds no NUL, which neither news nor mail carries, so that a data block of zeros
// alone tells a block that a cut file lost. A binary file inserted as text brings them.
void WriteWithoutNuls(OStreamFile& stream, std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    const size_t nul = std::min(text.find('\0', start), text.size());
    stream.Write(text.substr(start, nul - start));
    start = nul + 1;
  }
}

void ReadFrom(IStreamFile& stream, MsgFields& fields, std::ostream* body) {
  IStreamStore in(stream);
  MSGScanner scanner(in);
  scanner.ReadFields(fields);
  ConvertAttachmentPath(fields, UnquotedPath);
  if (body) scanner.CopyBody(*body, MsgScanMode::PlainBody);
}

}  // namespace

BlockNumber WriteStoredMessage(BlkFile& texts, BlockNumber key, MsgFields fields,
                               const TextBuf& body) {
  ConvertAttachmentPath(fields, QuotedPath);
  OStreamFile stream(texts, key);
  OStreamStore header(stream);
  fields.Write(header);
  header << kCrLf << std::flush;
  WriteWithoutNuls(stream, body.Text());
  stream.CloseAndSync();
  return stream.FirstBlock();
}

void ReadStoredMessage(BlkFile& texts, BlockNumber key, MsgFields& fields, std::ostream* body) {
  IStreamFile stream(texts, key);
  ReadFrom(stream, fields, body);
}

// No stored text is empty: one that reads so has lost its first block.
bool ReadStoredMessageToItsEnd(BlkFile& texts, BlockNumber key, MsgFields& fields,
                               std::ostream& body) {
  IStreamFile stream(texts, key);
  ReadFrom(stream, fields, &body);
  return stream.Position() == stream.Length() && stream.IsWhole();
}

void ReadWholeStoredMessage(BlkFile& texts, BlockNumber key, MsgFields& fields,
                            std::ostream& body) {
  if (!ReadStoredMessageToItsEnd(texts, key, fields, body)) throw ReadError(texts.Path());
}

}  // namespace nuvel
