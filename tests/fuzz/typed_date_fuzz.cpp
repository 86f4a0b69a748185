// Dates and times as users type them into the dialogs.

#include <string>

#include "core/time/date_time.h"
#include "core/time/time_of_day.h"
#include "fuzz/fuzz_support.h"
#include "support/engine/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  static const Workspace workspace;
  const std::string_view text = AsText(data, size);
  DateTime parsed;
  if (parsed.Parse(text)) parsed.Format();
  TimeOfDay::Parse(text);
  return 0;
}
