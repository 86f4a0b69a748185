#pragma once

#include <compare>
#include <cstdint>

namespace nuvel {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86'400;

// A signed 32-bit number of seconds. A result beyond that raises XError.
class TimeSpan {
 public:
  explicit TimeSpan(int64_t seconds = 0);
  TimeSpan(int days, int hours, int minutes, int seconds);

  int32_t TotalSeconds() const { return seconds_; }
  // No part of a negative span is positive.
  int Days() const { return seconds_ / kSecondsPerDay; }
  int Hours() const { return seconds_ % kSecondsPerDay / kSecondsPerHour; }
  int Minutes() const { return seconds_ % kSecondsPerHour / kSecondsPerMinute; }
  int Seconds() const { return seconds_ % kSecondsPerMinute; }
  uint16_t Hash() const;

  TimeSpan operator+(TimeSpan other) const { return TimeSpan(int64_t{seconds_} + other.seconds_); }
  TimeSpan operator-(TimeSpan other) const { return TimeSpan(int64_t{seconds_} - other.seconds_); }
  auto operator<=>(const TimeSpan&) const = default;

 private:
  int32_t seconds_;
};

}  // namespace nuvel
