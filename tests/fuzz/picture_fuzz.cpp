// Pictures of dates and times, as the locale and the settings give them.

#include <string>

#include "core/time/date_time.h"
#include "core/time/time_of_day.h"
#include "fuzz/fuzz_support.h"
#include "support/engine/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  static const Workspace workspace;
  const std::string_view picture = AsText(data, size);
  const DateTime value(1996, 7, 4, 13, 5, 9, DatePrecision::Week);
  value.Format(picture);
  value.Time().Format(picture);
  return 0;
}
