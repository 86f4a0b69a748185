// Dates of headers and overview lines: every text gives one moment, and one that a stamp holds.

#include <string>

#include "core/time/zoned_time.h"
#include "fuzz/fuzz_support.h"
#include "support/engine/fake_clock.h"
#include "support/engine/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  static const Workspace workspace;
  // A text that is no date stands for the present moment.
  static const FakeClock clock;
  const std::string text(AsText(data, size));
  const int64_t seconds = ZonedTime::FromHeaderDate(text).EpochSeconds();
  if (seconds != HeaderDateToEpoch(text)) __builtin_trap();
  // Every header date is a moment that the article files can keep.
  if (!StampOf(seconds)) __builtin_trap();
  return 0;
}
