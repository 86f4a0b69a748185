#include "core/grammar/msg_scanner.h"

#include <ostream>
#include <utility>

#include "core/base/strings.h"
#include "core/base/xerror.h"
#include "generated/message_tables.h"

namespace nuvel {
namespace {

using namespace message_grammar;

constexpr uint32_t kBadModeCode = 0x101102F6;

StartCondition ConditionOf(MsgScanMode mode) {
  switch (mode) {
    case MsgScanMode::PlainBody:
    case MsgScanMode::Transmission:
    case MsgScanMode::Line:
      return kInPlain;
    case MsgScanMode::RecordBody:
      return kInRecord;
    case MsgScanMode::HeaderNames:
      return kInNames;
    case MsgScanMode::HeaderValue:
      return kInValue;
  }
  throw XError(kBadModeCode, kInternalError);
}

// Gathers lines, so that the stream is written in large pieces.
class BodyWriter {
 public:
  BodyWriter(std::ostream& out, std::string_view prefix, bool stuffsDots)
      : out_(out), prefix_(prefix), stuffsDots_(stuffsDots) {}

  void Add(std::string_view characters) {
    if (std::exchange(atLineStart_, false)) {
      gathered_ += prefix_;
      if (stuffsDots_ && characters.starts_with('.')) gathered_ += '.';
    }
    gathered_ += characters;
  }

  void EndLine() {
    gathered_ += kCrLf;
    atLineStart_ = true;
    if (gathered_.size() >= kPieceSize) Write();
  }

  void Finish() {
    if (!atLineStart_) EndLine();
    Write();
  }

 private:
  static constexpr size_t kPieceSize = 8192;

  void Write() {
    out_.write(gathered_.data(), static_cast<std::streamsize>(gathered_.size()));
    gathered_.clear();
  }

  std::ostream& out_;
  std::string_view prefix_;
  bool stuffsDots_;
  bool atLineStart_ = true;
  std::string gathered_;
};

}  // namespace

MSGScanner::MSGScanner(std::istream& input) : Scanner(kScannerTables, input, kUnbounded) {}

MSGScanner::MSGScanner(std::string_view text) : Scanner(kScannerTables, text, kUnbounded) {}

void MSGScanner::SetMode(MsgScanMode mode) {
  Begin(ConditionOf(mode));
  recordLineStart_ = true;
}

// A dot that starts a line of a record is stuffing, and a dot line that does so is the record's
// end.
int MSGScanner::Lex() {
  const int token = NextToken();
  const bool startsLine = std::exchange(recordLineStart_, token == kLineEnd);
  if (token == kDot) return startsLine ? Lex() : kCharacters;
  if (token != kDotLine || startsLine) return token;
  Less(1);
  return kCharacters;
}

FIELD MSGScanner::NextField(std::string* name) {
  while (Condition() == kInValue) Lex();
  SetMode(MsgScanMode::HeaderNames);
  const int token = Lex();
  if (token != kName) return token == kEndToken ? FIELD::Eof : FIELD::Body;
  const std::string_view written = Text().substr(Text().find_first_not_of(" \t"));
  if (name) *name = written;
  return MsgFields::FieldFromName(written.substr(0, written.find(':')));
}

std::string MSGScanner::FieldValue() {
  SetMode(MsgScanMode::HeaderValue);
  std::string value;
  for (int token = Lex(); token != kValueEnd && token != kEndToken; token = Lex()) {
    value += token == kFold ? " " : Text();
  }
  return value;
}

void MSGScanner::ReadFields(MsgFields& fields) {
  for (FIELD field = NextField(); field <= FIELD::Unknown; field = NextField()) {
    if (field != FIELD::Unknown) fields.Set(field, FieldValue());
  }
}

std::optional<std::string> MSGScanner::NextLine() {
  SetMode(MsgScanMode::Line);
  int token = Lex();
  if (token == kEndToken) return std::nullopt;
  std::string line;
  for (; token == kCharacters; token = Lex()) line += Text();
  return line;
}

void MSGScanner::CopyBodyQuoted(std::ostream& out, MsgScanMode mode, std::string_view prefix) {
  SetMode(mode);
  const bool makesRecord = mode == MsgScanMode::Transmission;
  BodyWriter writer(out, prefix, makesRecord);
  if (makesRecord) writer.EndLine();
  for (int token = Lex(); token != kDotLine && token != kEndToken; token = Lex()) {
    token == kLineEnd ? writer.EndLine() : writer.Add(Text());
  }
  writer.Finish();
  if (makesRecord) out << '.' << kCrLf;
}

void MSGScanner::SkipBody() {
  SetMode(MsgScanMode::RecordBody);
  for (int token = Lex(); token != kDotLine && token != kEndToken;) token = Lex();
}

}  // namespace nuvel
