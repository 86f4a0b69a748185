// Articles and mails as servers send them: the fields are read up to the body, the body to its end,
// and a body stored by its transmitted form reads back as it was.

#include "fuzz/fuzz_support.h"
#include "support/engine/message_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nuvel::MessageRoundTrip message = nuvel::RoundTripMessage(nuvel::AsText(data, size));
  if (!message.readToEnd || message.storedBody != message.body) __builtin_trap();
  return 0;
}
