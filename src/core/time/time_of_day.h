#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/time_span.h"

namespace nuvel {

enum class TimePrecision : uint8_t { Hour, Minute, Second, HalfHour, QuarterHour };

// A time of day, cut down to its precision. An invalid one raises XError.
class TimeOfDay {
 public:
  TimeOfDay(int hour, int minute, int second, TimePrecision precision = TimePrecision::Second);
  explicit TimeOfDay(int secondsSinceMidnight, TimePrecision precision = TimePrecision::Second);
  // By the machine's own wall clock.
  static TimeOfDay Now(TimePrecision precision = TimePrecision::Second);
  static bool IsValid(int hour, int minute, int second);
  // Up to three numbers, and perhaps AM or PM.
  static std::optional<TimeOfDay> Parse(std::string_view text);

  int Hour() const { return seconds_ / kSecondsPerHour; }
  int Minute() const { return seconds_ % kSecondsPerHour / kSecondsPerMinute; }
  int Second() const { return seconds_ % kSecondsPerMinute; }
  int SecondsSinceMidnight() const { return seconds_; }
  TimePrecision Precision() const { return precision_; }
  // The last second that this value stands for.
  TimeOfDay PeriodEnd() const;
  uint16_t Hash() const;
  // As DateTime::Format, but the date letters stand for themselves.
  std::string Format(std::string_view picture = {}) const;

  // These go round at midnight.
  TimeOfDay operator+(TimeSpan span) const { return Moved(span.TotalSeconds()); }
  TimeOfDay operator-(TimeSpan span) const { return Moved(-int64_t{span.TotalSeconds()}); }
  TimeSpan operator-(const TimeOfDay& other) const { return TimeSpan(seconds_ - other.seconds_); }
  // At the coarser of the two precisions; of two that are equal there, the coarser comes first.
  std::strong_ordering operator<=>(const TimeOfDay& other) const;
  bool operator==(const TimeOfDay&) const = default;

 private:
  TimeOfDay Moved(int64_t seconds) const;

  int seconds_;
  TimePrecision precision_;
};

}  // namespace nuvel
