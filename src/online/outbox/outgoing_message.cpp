/*
 * Turns one stored message into the text of one or more messages for the server. The constructor
 * completes the header, makes the envelope for a mail, and moves the signature and the attachment
 * out of the header fields into members. WriteNext then writes one message a call and advances
 * part_, from firstPart_ up to LastPart. Part 0 carries no file data, and a message without an
 * attachment consists of that part alone.
 */
#include "online/outbox/outgoing_message.h"

#include <sstream>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/time/zoned_time.h"
#include "online/outbox/addresses.h"
#include "online/outbox/compose_form.h"
#include "online/outbox/signature_table.h"
#include "online/outbox/wire_text.h"
#include "platform/system/desktop.h"

namespace nuvel {
namespace {

constexpr size_t kMaxFullName = 500;

// The values of the TextMode setting: where the text goes when a file is attached.
enum class TextMode { Preface, FirstPart, Nowhere };

std::string JoinedByCommas(std::string_view newsgroups) {
  std::string joined;
  for (const std::string_view group : SplitWords(newsgroups, " \t,")) {
    if (!joined.empty()) joined += ',';
    joined += group;
  }
  return joined;
}

std::string AsComment(std::string_view text) {
  std::string comment = "(";
  for (const char c : text) {
    // Unescaped, these characters would end or distort the comment: Ann (home) becomes (Ann
    // \(home\)).
    if (c == '(' || c == ')' || c == '\\') comment += '\\';
    comment += c;
  }
  return comment + ")";
}

std::string OwnAddress() {
  const std::string& address = GetStringSetting(SettingId::ProfileEMailAddress);
  const std::string& name = GetStringSetting(SettingId::ProfileFullName);
  // The name is cut before it is escaped, so that the cut cannot separate a backslash from its
  // character.
  return name.empty() ? address : address + " " + AsComment(name.substr(0, kMaxFullName));
}

}  // namespace

std::string MessageDate(int64_t utcSeconds) {
  const ZoneInfo zone =
      GetIntSetting(SettingId::MessageGMTDates) ? ZoneInfo{} : ZoneInfo::Current();
  return ZonedTime::FromEpoch(utcSeconds, zone).FormatRfc822();
}

OutgoingMessage::OutgoingMessage(DocMgr& docMgr, bool mail, MsgFields fields, std::string body,
                                 int64_t time)
    : fields_(std::move(fields)), body_(std::move(body)), time_(time) {
  // The order matters: the envelope is made while Bcc is still among the fields, and the default
  // signature is chosen while Newsgroups is. A mail loses both fields only after that.
  CompleteHeader();
  if (mail) envelope_ = MakeEnvelope(fields_);
  TakeSignature(docMgr);
  TakeAttachment();
  if (mail) {
    fields_.Remove(FIELD::Newsgroups);
    fields_.Remove(FIELD::Bcc);
  }
}

void OutgoingMessage::CompleteHeader() {
  if (fields_.Has(FIELD::Newsgroups)) {
    fields_.Set(FIELD::Newsgroups, JoinedByCommas(fields_.Value(FIELD::Newsgroups)));
  }
  fields_.Set(FIELD::From, OwnAddress());
  fields_.Set(FIELD::XNewsreader, FormatString("Zorvi %s v%s", kProgramName, kProgramVersion));
  ApplyFieldDefaults(fields_);
}

void OutgoingMessage::TakeSignature(DocMgr& docMgr) {
  std::string name;
  if (!fields_.Get(FIELD::XSignature, name)) name = DefaultSignatureName(docMgr, fields_);
  fields_.Remove(FIELD::XSignature);
  const SignatureTable signatures;
  // A name that the table does not hold leaves the signature empty, and the message is still sent.
  if (const Signature* signature = signatures.Find(name)) signature_ = signature->TextToSend();
}

void OutgoingMessage::TakeAttachment() {
  if (!fields_.Has(FIELD::XAttachment)) return;
  attachment_.emplace(fields_.Value(FIELD::XAttachment));
  fields_.Remove(FIELD::XAttachment);

  const auto mode = static_cast<TextMode>(GetIntSetting(SettingId::AttachmentTextMode));
  // A body of no more than one line end counts as no text. In that case, and in mode Nowhere, the
  // signature is left out too, since WriteText writes both.
  const bool hasText = body_.size() > kCrLf.size();
  sendsText_ = hasText && (mode == TextMode::Preface || mode == TextMode::FirstPart);
  // With a file of 3 parts, a preface gives parts 0 to 3, four messages in all; otherwise the
  // parts are 1 to 3.
  part_ = firstPart_ = hasText && mode == TextMode::Preface ? kPreface : 1;
}

bool OutgoingMessage::WriteNext(std::ostream& out) {
  if (part_ > LastPart()) return false;
  WriteHeader(out);
  if (part_ == firstPart_) {
    if (sendsText_) WriteText(out);
    if (GetIntSetting(SettingId::MessageSendTagLine)) WriteTagLine(out);
  }
  if (part_ != kPreface) attachment_->WritePart(out, part_);
  // A line with a single dot ends the message for the server.
  out << "." << kCrLf << std::flush;
  ++part_;
  return true;
}

std::string OutgoingMessage::PartSubject() const {
  const std::string subject = fields_.Value(FIELD::Subject);
  const std::string& name = attachment_->Name();
  return subject.empty()
             ? FormatString("%.400s (%ld/%ld)", name, part_, LastPart())
             : FormatString("%.350s - %.100s (%ld/%ld)", subject, name, part_, LastPart());
}

// Each part is dated later than the one before, so that readers list them in order.
void OutgoingMessage::WriteHeader(std::ostream& out) const {
  // A copy, because PartSubject builds on the Subject in fields_. Set there, each part would add
  // its name and number to those of the part before.
  MsgFields fields = fields_;
  fields.Set(FIELD::Date, MessageDate(part_ == firstPart_ ? time_ : time_ + part_));
  if (attachment_) fields.Set(FIELD::Subject, PartSubject());
  std::ostringstream header;
  fields.Write(header);
  WriteFoldedHeader(out, header.str());
  out << kCrLf;
}

void OutgoingMessage::WriteText(std::ostream& out) const {
  WriteWrappedText(out, body_, Wrapping::On);
  WriteWrappedText(out, signature_, Wrapping::Off);
  out << kCrLf;
}

void OutgoingMessage::WriteTagLine(std::ostream& out) const {
  WriteWireLine(out, FormatString("[Posted with %s %s. For info, email %s.]", kProgramName,
                                  kProgramVersion, kInfoAddress));
  // Separates the tag line from the file data, which part 0 does not have.
  if (part_ != kPreface) out << kCrLf;
}

}  // namespace nuvel
