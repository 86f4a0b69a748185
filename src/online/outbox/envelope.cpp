/*
 * Collects the addresses for a mail's envelope, the sender first. One builder gathers the
 * addresses of all the fields in turn, so its count tells whether the sender is single and whether
 * any recipient followed.
 */
#include "online/outbox/envelope.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/base/xerror.h"
#include "core/grammar/adrs_parser.h"
#include "core/grammar/msg_fields.h"

namespace nuvel {
namespace {

constexpr uint32_t kBadAddress = 0x101683E7;

class RecipientListBuilder : public AddressHandler {
 public:
  void Handle(std::string_view localPart, std::string_view domain, std::string_view) override {
    addresses.push_back(MakeAngleAddress(localPart, domain));
  }

  EnvelopeList addresses;
};

[[noreturn]] void Refuse(const std::string& reason) {
  throw XError(kBadAddress, kInternalError, reason);
}

}  // namespace

EnvelopeList MakeEnvelope(const MsgFields& fields) {
  ADRSParser parser;
  RecipientListBuilder builder;
  if (!parser.Parse(fields.Value(FIELD::From), builder) || builder.addresses.size() != 1) {
    Refuse(
        "Your own email address is missing or invalid.  Use the Preferences dialog to specify it.");
  }
  for (const FIELD field : {FIELD::To, FIELD::Cc, FIELD::Bcc}) {
    const std::string text = TrimBlanks(fields.Value(field));
    // An empty field is skipped, not refused; the addresses of any other join the same list.
    if (text.empty() || parser.Parse(text, builder)) continue;
    Refuse(FormatString("The %s email address \"%.200s\" is invalid.", MsgFields::FieldName(field),
                        text));
  }
  // Only the sender is in the list. With one address in From, two in To and one in Bcc it holds
  // four.
  if (builder.addresses.size() == 1) Refuse("The email has no recipient.");
  return builder.addresses;
}

}  // namespace nuvel
