#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "platform/system/clock.h"

namespace nuvel {

// Seconds since 1970-01-01 00:00 GMT, as the article files and the out-box keep them: 32 bits,
// unsigned, so the last moment that a stamp holds is 2106-02-07 06:28:15 GMT. No article is older
// than 1970, so a moment before it is no real date.
using EpochStamp = uint32_t;

// None for a moment that no stamp holds.
constexpr std::optional<EpochStamp> StampOf(int64_t seconds) {
  if (!std::in_range<EpochStamp>(seconds)) return std::nullopt;
  return static_cast<EpochStamp>(seconds);
}

// The moment, or the first or last that a stamp holds when it lies beyond them: a moment that is
// kept for its order must not wrap round to the other end.
constexpr EpochStamp StampWithin(int64_t seconds) {
  constexpr int64_t kLast = std::numeric_limits<EpochStamp>::max();
  return static_cast<EpochStamp>(std::clamp<int64_t>(seconds, 0, kLast));
}

// The clock, brought inside the stamps' range when it lies beyond it.
inline EpochStamp StampNow() { return StampWithin(Clock::Get().UtcSeconds()); }

}  // namespace nuvel
