#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace nuvel {

// The header fields that the program knows, in the order in which they are written.
enum class FIELD {
  Received,
  Date,
  ReplyTo,
  From,
  Sender,
  Subject,
  To,
  Cc,
  Bcc,
  MessageId,
  XMailer,
  Mailer,
  XSender,
  MimeVersion,
  ContentType,
  Status,
  XNewsreader,
  Newsgroups,
  FollowupTo,
  Expires,
  References,
  Organization,
  Keywords,
  Summary,
  Lines,
  Recipients,
  XNotesIntendedRecipients,
  XNotesFailureReason,
  XNotesRouteServers,
  XNotesForm,
  XSignature,
  XSignatureFile,
  XAttachment,

  // Results of the scanner; never stored.
  Unknown = 34,  // A header line of another name.
  Body,          // The end of the header lines.
  Eof,
};

// The header of one message: at most one value for each field.
class MsgFields {
 public:
  static std::string_view FieldName(FIELD field);
  // Without regard to case. Unknown for every name that is not a stored field's.
  static FIELD FieldFromName(std::string_view name);
  // Writes one line and flushes. A CR or LF inside the value becomes a blank.
  static void WriteFieldLine(std::ostream& out, FIELD field, std::string_view value);

  void Set(FIELD field, std::string_view text) { values_[field] = text; }
  void Remove(FIELD field) { values_.erase(field); }
  bool Has(FIELD field) const { return values_.contains(field); }
  // Leaves `out` alone when the field is absent.
  bool Get(FIELD field, std::string& out) const;
  // Empty when the field is absent.
  std::string Value(FIELD field) const;

  // Without the empty line that ends a header.
  void Write(std::ostream& out) const;

  bool operator==(const MsgFields&) const = default;

 private:
  std::map<FIELD, std::string> values_;
};

// An address as a mail envelope has it: <local@domain>, with the local part's specials escaped.
// Control characters but the tab become blanks, which a command cannot carry otherwise.
std::string MakeAngleAddress(std::string_view localPart, std::string_view domain);

}  // namespace nuvel
