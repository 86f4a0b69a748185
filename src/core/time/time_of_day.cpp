/*
 * Keeps a time as seconds since midnight, rounded down to a multiple of its precision's period.
 * Construction ends in the constructor that takes seconds, which checks the range and does the
 * rounding, so results of arithmetic are cut as well.
 */
#include "core/time/time_of_day.h"

#include <algorithm>
#include <utility>

#include "core/base/hash.h"
#include "core/base/xerror.h"
#include "core/time/date_time.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kBadPrecisionCode = 0x300E8091;
constexpr uint32_t kBadTimeCode = 0x300E8172;
constexpr uint32_t kBadSecondsCode = 0x300E8192;

// The length of the period that one value stands for.
int SecondsOf(TimePrecision precision) {
  switch (precision) {
    case TimePrecision::Hour:
      return kSecondsPerHour;
    case TimePrecision::HalfHour:
      return kSecondsPerHour / 2;
    case TimePrecision::QuarterHour:
      return kSecondsPerHour / 4;
    case TimePrecision::Minute:
      return kSecondsPerMinute;
    case TimePrecision::Second:
      return 1;
  }
  throw XError(kBadPrecisionCode, kInternalError);
}

int CheckedSeconds(int hour, int minute, int second) {
  // Each number is checked by itself, since the sum alone would let 10:75 pass as 11:15.
  if (!TimeOfDay::IsValid(hour, minute, second)) throw XError(kBadTimeCode, IDS_INVALID_TIME);
  return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

}  // namespace

TimeOfDay::TimeOfDay(int hour, int minute, int second, TimePrecision precision)
    : TimeOfDay(CheckedSeconds(hour, minute, second), precision) {}

TimeOfDay::TimeOfDay(int secondsSinceMidnight, TimePrecision precision)
    : seconds_(secondsSinceMidnight), precision_(precision) {
  if (seconds_ < 0 || seconds_ >= kSecondsPerDay) throw XError(kBadSecondsCode, IDS_INVALID_TIME);
  // At QuarterHour 14:47:10 is 53230, loses 130 and becomes 53100, which is 14:45:00.
  seconds_ -= seconds_ % SecondsOf(precision);
}

TimeOfDay TimeOfDay::Now(TimePrecision precision) {
  return TimeOfDay(DateTime::Now().Time().seconds_, precision);
}

bool TimeOfDay::IsValid(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// The result has Second precision, so it is not rounded down again: 14:30 at HalfHour ends at
// 14:59:59.
TimeOfDay TimeOfDay::PeriodEnd() const { return TimeOfDay(seconds_ + SecondsOf(precision_) - 1); }

uint16_t TimeOfDay::Hash() const {
  return HashBytes(std::string{static_cast<char>(Hour()), static_cast<char>(Minute()),
                               static_cast<char>(Second()), static_cast<char>(precision_)});
}

std::strong_ordering TimeOfDay::operator<=>(const TimeOfDay& other) const {
  const int period = SecondsOf(precision_);
  const int otherPeriod = SecondsOf(other.precision_);
  const int coarser = std::max(period, otherPeriod);
  // The negated period puts the longer one first: 14:00 at Hour and 14:30 at HalfHour both divide
  // to 14, and -3600 sorts before -1800.
  return std::pair(seconds_ / coarser, -period) <=>
         std::pair(other.seconds_ / coarser, -otherPeriod);
}

TimeOfDay TimeOfDay::Moved(int64_t seconds) const {
  // Adding a day keeps the shift positive: 01:00 less two hours is 3600 + 79200 = 82800, or 23:00.
  const int forward = static_cast<int>(seconds % kSecondsPerDay) + kSecondsPerDay;
  return TimeOfDay((seconds_ + forward) % kSecondsPerDay, precision_);
}

}  // namespace nuvel
