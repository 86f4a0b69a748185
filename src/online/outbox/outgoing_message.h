#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/grammar/msg_fields.h"
#include "online/outbox/envelope.h"
#include "online/outbox/outgoing_attachment.h"

namespace nuvel {

class DocMgr;

// RFC 822, at Greenwich or in the local zone as the GMTDates setting says.
std::string MessageDate(int64_t utcSeconds);

// One message on its way: an article or a mail, or several when a file is attached. All of them are
// made from the message and the settings as they were at the start.
class OutgoingMessage {
 public:
  // Raises XError for a message that cannot be sent.
  OutgoingMessage(DocMgr& docMgr, bool mail, MsgFields fields, std::string body, int64_t time);

  // Empty for an article.
  const EnvelopeList& Envelope() const { return envelope_; }
  // False when everything has been written.
  bool WriteNext(std::ostream& out);

 private:
  // Carries the text and nothing of the file.
  static constexpr int64_t kPreface = 0;

  void CompleteHeader();
  void TakeSignature(DocMgr& docMgr);
  void TakeAttachment();
  int64_t LastPart() const { return attachment_ ? attachment_->PartCount() : kPreface; }
  std::string PartSubject() const;
  void WriteHeader(std::ostream& out) const;
  void WriteText(std::ostream& out) const;
  void WriteTagLine(std::ostream& out) const;

  MsgFields fields_;
  std::string body_;
  int64_t time_;
  EnvelopeList envelope_;
  std::string signature_;
  std::optional<OutgoingAttachment> attachment_;
  bool sendsText_ = true;
  int64_t firstPart_ = kPreface;
  int64_t part_ = kPreface;
};

}  // namespace nuvel
