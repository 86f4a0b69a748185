/*
 * Keeps a moment as broken-down fields that are valid and cut to the value's precision. New fields
 * go through Set, which checks them and hands them to Truncated. Arithmetic turns the fields into
 * seconds since 1970 and comes back through FromSecondsSince1970, while difference and comparison
 * first bring both sides to the coarser precision with FieldsBeside. The special values are
 * ordinary dates in the same fields, so SpecialKind knows them by their value alone.
 */
#include "core/time/date_time.h"

#include <limits>
#include <utility>

#include "core/base/hash.h"
#include "core/base/xerror.h"
#include "core/time/calendar_date.h"
#include "platform/system/clock.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kWeekTooEarlyCode = 0x300980B7;
constexpr uint32_t kBadPrecisionCode = 0x300980BF;
constexpr uint32_t kBadSpecialCode = 0x30098118;
constexpr uint32_t kWeekTooLateCode = 0x30098159;
constexpr uint32_t kInvalidCode = 0x3009829D;
constexpr uint32_t kSumOverflowCode = 0x30098748;
constexpr uint32_t kDifferenceOverflowCode = 0x30098813;

constexpr int kLastYear = 4000;
constexpr DateFields kUnknown = {1, 1, 1};
constexpr DateFields kInfinity = {kLastYear, 1, 1};
constexpr int kLastSecondOfDay = kSecondsPerDay - 1;

struct PrecisionRow {
  int rank;  // Higher is finer.
  TimePrecision time;
};

const PrecisionRow& RowOf(DatePrecision precision) {
  // The rows must follow the order of the DatePrecision enumerators, where HalfHour and
  // QuarterHour come last. Fineness is therefore read from the rank: HalfHour has 5, between Hour
  // with 4 and Minute with 7.
  static constexpr PrecisionRow kRows[] = {
      {0, TimePrecision::Second},       // Year
      {1, TimePrecision::Second},       // Month
      {2, TimePrecision::Second},       // Week
      {3, TimePrecision::Second},       // Day
      {4, TimePrecision::Hour},         // Hour
      {7, TimePrecision::Minute},       // Minute
      {8, TimePrecision::Second},       // Second
      {5, TimePrecision::HalfHour},     // HalfHour
      {6, TimePrecision::QuarterHour},  // QuarterHour
  };
  const auto index = static_cast<size_t>(precision);
  if (index >= std::size(kRows)) throw XError(kBadPrecisionCode, kInternalError);
  return kRows[index];
}

bool IsValidYear(int year) { return year >= 1 && year <= kLastYear; }

DateFields FieldsOf(const CalendarDate& date, const TimeOfDay& time = TimeOfDay(0)) {
  return {date.Year(), date.Month(), date.Day(), time.Hour(), time.Minute(), time.Second()};
}

CalendarDate DateOf(const DateFields& fields) { return {fields.year, fields.month, fields.day}; }

DateFields WithTime(const DateFields& fields, const TimeOfDay& time) {
  return {fields.year, fields.month, fields.day, time.Hour(), time.Minute(), time.Second()};
}

// The Sunday or Saturday of a week can lie outside the valid years although the given date does
// not, so the year is checked again.
DateFields DayOfSameWeek(const DateFields& fields, int weekday, uint32_t errorCode) {
  const DateFields day = FieldsOf(DateOf(fields).InSameWeek(weekday));
  if (!IsValidYear(day.year)) throw XError(errorCode, kInternalError);
  return day;
}

DateFields Truncated(const DateFields& fields, DatePrecision precision) {
  switch (precision) {
    case DatePrecision::Year:
      // Members left out take the defaults of DateFields: 1 for month and day, 0 for the time.
      return {fields.year};
    case DatePrecision::Month:
      return {fields.year, fields.month};
    case DatePrecision::Week:
      return DayOfSameWeek(fields, kSunday, kWeekTooEarlyCode);
    case DatePrecision::Day:
      return {fields.year, fields.month, fields.day};
    default:
      return WithTime(fields, {fields.hour, fields.minute, fields.second, RowOf(precision).time});
  }
}

DateFields LastDayOfPeriod(const DateFields& fields, DatePrecision precision) {
  switch (precision) {
    case DatePrecision::Year:
      return {fields.year, kMonthsPerYear, 31};
    case DatePrecision::Month:
      return {fields.year, fields.month, CalendarDate::DaysOfMonth(fields.year, fields.month)};
    case DatePrecision::Week:
      return DayOfSameWeek(fields, kSaturday, kWeekTooLateCode);
    default:
      return fields;
  }
}

}  // namespace

bool IsFiner(DatePrecision a, DatePrecision b) { return RowOf(a).rank > RowOf(b).rank; }

bool DateFields::AreValid() const {
  return IsValidYear(year) && CalendarDate::IsValid(year, month, day) &&
         TimeOfDay::IsValid(hour, minute, second);
}

int64_t DateFields::SecondsSince1970() const {
  const int64_t days = DateOf(*this).JulianDay() - CalendarDate::kJulianDayOf1970;
  return days * kSecondsPerDay + (hour * kSecondsPerHour + minute * kSecondsPerMinute + second);
}

DateTime::DateTime(DatePrecision precision) : DateTime(kUnknown, precision) {}

DateTime::DateTime(const DateFields& fields, DatePrecision precision) : precision_(precision) {
  if (!Set(fields)) throw XError(kInvalidCode, IDS_INVALID_DATE_TIME);
}

DateTime::DateTime(std::string_view text, DatePrecision precision) : precision_(precision) {
  Parse(text, true);
}

DateTime DateTime::FromSecondsSince1970(int64_t seconds, DatePrecision precision) {
  // The remainder of a negative number is negative, so a day is added before the second remainder.
  // For -1 the time is 86399 and the day -1, which gives 1969-12-31 23:59:59.
  const int time = static_cast<int>(seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  const int64_t days = (seconds - time) / kSecondsPerDay;
  const auto date = CalendarDate::From(CalendarDate::kJulianDayOf1970 + days);
  if (!date || !IsValidYear(date->Year())) throw XError(kSumOverflowCode, IDS_DATE_TIME_OVERFLOW);
  return DateTime(FieldsOf(*date, TimeOfDay(time)), precision);
}

DateTime DateTime::Now(DatePrecision precision) {
  return FromSecondsSince1970(Clock::Get().UtcSeconds() + Clock::Get().LocalOffset(), precision);
}

bool DateTime::Set(const DateFields& fields) {
  if (!fields.AreValid()) return false;
  // This reads precision_, so a constructor must have set it before calling Set.
  fields_ = Truncated(fields, precision_);
  return true;
}

void DateTime::SetSpecial(Special special) {
  if (special == Special::Plain) throw XError(kBadSpecialCode, kInternalError);
  Set(special == Special::Unknown ? kUnknown : kInfinity);
}

void DateTime::SetTime(const TimeOfDay& time) { Set(WithTime(fields_, time)); }

int DateTime::Weekday() const { return Date().Weekday(); }

// A first week with fewer than four days in the month is week 0.
int DateTime::WeekOfMonth() const {
  // A month that starts on a Friday (5) adds 0: days 1 and 2 give week 0 and day 3 gives 7 / 7 =
  // 1. One that starts on a Wednesday (3) adds 1, so days 1 to 4 are week 1.
  const int firstWeekday = CalendarDate(Year(), Month(), 1).Weekday();
  return (firstWeekday < kThursday ? 1 : 0) + (firstWeekday + Day() - 1) / kDaysPerWeek;
}

CalendarDate DateTime::Date() const { return DateOf(fields_); }

TimeOfDay DateTime::Time() const { return {Hour(), Minute(), Second(), RowOf(precision_).time}; }

DateTime::Special DateTime::SpecialKind() const {
  if (fields_ == kUnknown) return Special::Unknown;
  // Set has truncated infinity as well, at Week precision to the Sunday of its week, so it is
  // compared in its truncated form.
  return fields_ == Truncated(kInfinity, precision_) ? Special::Infinity : Special::Plain;
}

DateTime DateTime::PeriodEnd() const {
  const bool hasTime = IsFiner(precision_, DatePrecision::Day);
  const TimeOfDay time = hasTime ? Time().PeriodEnd() : TimeOfDay(kLastSecondOfDay);
  // The result has Second precision, or the end would be cut back to the start. February 2023 at
  // Month precision gives 2023-02-28 23:59:59.
  return DateTime(WithTime(LastDayOfPeriod(fields_, precision_), time));
}

// The fields are laid end to end, largest unit first: 12 bits of year, enough for 4000, then 4 of
// month, 5 of day, 5 of hour, 6 of minute and 8 of second. 2024-03-05 14:30:15 packs to 7E 83 2B
// 9E 0F. The order holds only when the bytes are compared as unsigned.
std::array<char, 6> DateTime::Packed() const {
  const auto byte = [](int value) { return static_cast<char>(value); };
  return {byte(Year() >> 4),
          byte(Year() << 4 | Month()),
          byte(Day() << 3 | Hour() >> 2),
          byte(Hour() << 6 | Minute()),
          byte(Second()),
          static_cast<char>(precision_)};
}

uint16_t DateTime::Hash() const {
  const auto bytes = Packed();
  return HashBytes({bytes.data(), bytes.size()});
}

TimeSpan DateTime::operator-(const DateTime& other) const {
  if (SpecialKind() != Special::Plain || other.SpecialKind() != Special::Plain) {
    return TimeSpan(std::numeric_limits<int32_t>::max());
  }
  // With a Day value of 5 March and a Second value of 4 March 18:00, the 18:00 is dropped and the
  // difference is exactly one day.
  const int64_t seconds =
      FieldsBeside(other).SecondsSince1970() - other.FieldsBeside(*this).SecondsSince1970();
  if (std::in_range<int32_t>(seconds)) return TimeSpan(seconds);
  throw XError(kDifferenceOverflowCode, IDS_DATE_TIME_OVERFLOW);
}

// The ordering is weak because different values can be equivalent: March 2024 at Month precision
// equals each moment in that month.
std::weak_ordering DateTime::operator<=>(const DateTime& other) const {
  return FieldsBeside(other) <=> other.FieldsBeside(*this);
}

DateTime DateTime::Moved(int64_t seconds) const {
  if (SpecialKind() != Special::Plain) return *this;
  // The sum is truncated again, so 14:00 at Hour precision plus 90 minutes is 15:00.
  return FromSecondsSince1970(fields_.SecondsSince1970() + seconds, precision_);
}

// The fields at the coarser of the two precisions. Unknown is as early as a date can be already.
DateFields DateTime::FieldsBeside(const DateTime& other) const {
  // Unknown is kept from truncation because the start of its week could fall before year 1, which
  // DayOfSameWeek refuses with an error.
  const bool stays = fields_ == kUnknown || !IsFiner(precision_, other.precision_);
  return stays ? fields_ : Truncated(fields_, other.precision_);
}

}  // namespace nuvel
