#include "core/grammar/msg_fields.h"

#include <algorithm>
#include <ostream>

#include "core/base/strings.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

struct NamedField {
  FIELD field;
  std::string_view name;
};

constexpr NamedField kFieldNames[] = {
    {FIELD::Received, "Received"},
    {FIELD::Date, "Date"},
    {FIELD::ReplyTo, "Reply-To"},
    {FIELD::From, "From"},
    {FIELD::Sender, "Sender"},
    {FIELD::Subject, "Subject"},
    {FIELD::To, "To"},
    {FIELD::Cc, "Cc"},
    {FIELD::Bcc, "Bcc"},
    {FIELD::MessageId, "Message-Id"},
    {FIELD::XMailer, "X-Mailer"},
    {FIELD::Mailer, "Mailer"},
    {FIELD::XSender, "X-Sender"},
    {FIELD::MimeVersion, "Mime-Version"},
    {FIELD::ContentType, "Content-Type"},
    {FIELD::Status, "Status"},
    {FIELD::XNewsreader, "X-Newsreader"},
    {FIELD::Newsgroups, "Newsgroups"},
    {FIELD::FollowupTo, "Followup-To"},
    {FIELD::Expires, "Expires"},
    {FIELD::References, "References"},
    {FIELD::Organization, "Organization"},
    {FIELD::Keywords, "Keywords"},
    {FIELD::Summary, "Summary"},
    {FIELD::Lines, "Lines"},
    {FIELD::Recipients, "Recipients"},
    {FIELD::XNotesIntendedRecipients, "X-Notes-Intended-Recipients"},
    {FIELD::XNotesFailureReason, "X-Notes-Failure-Reason"},
    {FIELD::XNotesRouteServers, "X-Notes-Route-Servers"},
    {FIELD::XNotesForm, "X-Notes-Form"},
    {FIELD::XSignature, "X-Signature"},
    {FIELD::XSignatureFile, "X-Signature-File"},
    {FIELD::XAttachment, "X-Attachment"},
    {FIELD::Unknown, "X-Field-Unknown"},
    {FIELD::Body, "X-Field-Body"},
    {FIELD::Eof, "X-Field-EOF"},
};

bool NeedsEscape(unsigned char c) {
  constexpr std::string_view kSpecials = "<>|()[]\\,;:@\"\x7F";
  return c <= ' ' || kSpecials.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string_view MsgFields::FieldName(FIELD field) {
  for (const NamedField& row : kFieldNames) {
    if (row.field == field) return row.name;
  }
  return {};
}

FIELD MsgFields::FieldFromName(std::string_view name) {
  for (const NamedField& row : kFieldNames) {
    if (row.name.size() == name.size() && EqualIgnoringCase(row.name, name)) {
      return std::min(row.field, FIELD::Unknown);
    }
  }
  return FIELD::Unknown;
}

void MsgFields::WriteFieldLine(std::ostream& out, FIELD field, std::string_view value) {
  out << FieldName(field) << ": " << OnOneLine(value) << kCrLf << std::flush;
}

bool MsgFields::Get(FIELD field, std::string& out) const {
  if (!Has(field)) return false;
  out = values_.at(field);
  return true;
}

std::string MsgFields::Value(FIELD field) const { return Has(field) ? values_.at(field) : ""; }

void MsgFields::Write(std::ostream& out) const {
  for (const auto& [field, value] : values_) WriteFieldLine(out, field, value);
}

// A line end cannot be escaped in a command: it would start another one.
std::string MakeAngleAddress(std::string_view localPart, std::string_view domain) {
  std::string address = "<";
  for (const char c : localPart) {
    if (NeedsEscape(c)) address += '\\';
    address += c;
  }
  return PrintableLine(address.append("@").append(domain).append(">"));
}

}  // namespace nuvel
