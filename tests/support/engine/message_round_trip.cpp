/*
 * Runs a message through MSGScanner as it arrives, and its body once more through the transmitted
 * and the stored form, so that a test can compare the results.
 */
#include "support/engine/message_round_trip.h"

#include <sstream>

#include "core/grammar/msg_fields.h"
#include "core/grammar/msg_scanner.h"

namespace nuvel {
namespace {

// A transmitted body begins with the empty line that ends the header.
constexpr size_t kEmptyLine = 2;

std::string StoredFormOf(std::string_view body) {
  std::ostringstream transmitted;
  MSGScanner(body).CopyBody(transmitted, MsgScanMode::Transmission);
  // The empty line is cut off because RecordBody is to read the body alone.
  std::istringstream stored(transmitted.str().substr(kEmptyLine));
  std::ostringstream readBack;
  MSGScanner(stored).CopyBody(readBack, MsgScanMode::RecordBody);
  return readBack.str();
}

}  // namespace

MessageRoundTrip RoundTripMessage(std::string_view text) {
  MSGScanner scanner(text);
  MsgFields fields;
  scanner.ReadFields(fields);
  // Taken before CopyBody, which moves the scanner on past the body.
  const auto bodyStart = static_cast<size_t>(scanner.Consumed());
  std::ostringstream plain;
  scanner.CopyBody(plain, MsgScanMode::PlainBody);
  return {scanner.AtEnd() && scanner.Consumed() == std::ssize(text), plain.str(),
          StoredFormOf(text.substr(bodyStart))};
}

}  // namespace nuvel
