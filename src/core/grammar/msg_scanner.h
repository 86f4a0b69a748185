#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "core/grammar/msg_fields.h"
#include "core/grammar/scanner.h"

namespace nuvel {

enum class MsgScanMode {
  PlainBody,     // Copied unchanged, up to the end of the input.
  RecordBody,    // Dot-stuffed, up to its "." line; copied without the stuffing.
  Transmission,  // Plain; copied as an empty line, the dot-stuffed body and a "." line.
  Line,
  HeaderNames,
  HeaderValue,
};

// Reads header lines and bodies whose lines end in CR LF. An LF on its own is dropped. No text
// makes it raise.
//
// After each of the operations below a stream stands exactly behind what was read, so the caller
// or another scanner can go on from there; Consumed() says how far that is. Ask AtEnd() for the
// end of the input, as the stream's eof() is never set.
class MSGScanner : public Scanner {
 public:
  // Neither input is copied or owned. A text is scanned faster than a stream.
  explicit MSGScanner(std::istream& input);
  explicit MSGScanner(std::string_view text);

  void SetMode(MsgScanMode mode);

  // Moves to the next header line, or past the empty line (Body). `name` receives the name as
  // written, with its colon and the blanks behind that.
  FIELD NextField(std::string* name = nullptr);
  // Of the line just found. Each fold becomes one blank.
  std::string FieldValue();
  // Reads the whole header and its empty line. Of a repeated field the last value holds.
  void ReadFields(MsgFields& fields);

  // The next line without its end; none at the end of the input.
  std::optional<std::string> NextLine();

  // A last line without an end gets one. Empty lines get no prefix.
  void CopyBody(std::ostream& out, MsgScanMode mode) { CopyBodyQuoted(out, mode, {}); }
  void CopyBodyQuoted(std::ostream& out, MsgScanMode mode, std::string_view prefix);
  // Moves past the "." line of a record.
  void SkipBody();

  int Lex() override;

 private:
  bool recordLineStart_ = true;
};

}  // namespace nuvel
