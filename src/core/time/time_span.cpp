/*
 * Builds time spans with a range check, and hashes them from their little-endian bytes.
 */
#include "core/time/time_span.h"

#include <utility>

#include "core/base/hash.h"
#include "core/base/xerror.h"
#include "platform/system/string_resources.h"

namespace nuvel {

TimeSpan::TimeSpan(int64_t seconds) : seconds_(static_cast<int32_t>(seconds)) {
  constexpr uint32_t kOverflowCode = 0x300C8198;
  // The check needs the 64-bit argument, as seconds_ is already narrowed.
  if (!std::in_range<int32_t>(seconds)) throw XError(kOverflowCode, IDS_DATE_TIME_OVERFLOW);
}

// The products are 64-bit, so 30000 days reach the range check instead of overflowing int.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(int64_t{days} * kSecondsPerDay + int64_t{hours} * kSecondsPerHour +
               int64_t{minutes} * kSecondsPerMinute + seconds) {}

uint16_t TimeSpan::Hash() const {
  char bytes[sizeof seconds_];
  StoreLe<int32_t>(bytes, seconds_);
  return HashBytes({bytes, sizeof bytes});
}

}  // namespace nuvel
