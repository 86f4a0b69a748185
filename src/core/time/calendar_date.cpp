/*
 * Converts between a calendar date and its Julian day number. Both directions count days from 1
 * March -4800 and take another path from 15 October 1582 on. A CalendarDate holds the number and
 * the fields together, and comparisons use the number alone. The From functions test first and
 * return nothing where the constructors raise an error.
 */
#include "core/time/calendar_date.h"

#include <tuple>

#include "core/base/xerror.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr uint32_t kBadMonthCode = 0x30090079;
constexpr uint32_t kBadDateCode = 0x300901B5;
constexpr uint32_t kBadJulianDayCode = 0x300901C9;

constexpr int kFirstYear = -4700;
constexpr int kLastYear = 25'000;
// The numbers of 1 January -4700 and 31 December 25000; they must change together with the years
// above.
constexpr int kFirstJulianDay = 4749;
constexpr int kLastJulianDay = 10'852'487;
constexpr std::tuple kFirstGregorianDate = {1582, 10, 15};
constexpr int kFirstGregorianDay = 2'299'161;

// The arithmetic counts from 1 March of the astronomical year -4800: nothing is negative then, and
// a leap day is the last day of its year. That origin is this many days before Julian day 0.
constexpr int kOriginYear = -4800;
constexpr int kJulianOrigin = 32'082;
constexpr int kGregorianOrigin = 32'044;
constexpr int kDaysOfFourYears = 1461;
constexpr int kDaysOfFourCenturies = 146'097;

// From March on, every five months have 153 days.
int DaysBefore(int monthsAfterMarch) { return (153 * monthsAfterMarch + 2) / 5; }
// Undoes DaysBefore, with days counted from 0: day 30 gives 152 / 153 = 0, March, and day 31 gives
// 157 / 153 = 1, April.
int MonthsAfterMarch(int dayOfYear) { return (5 * dayOfYear + 2) / 153; }

// 1 January 1970 still belongs to the year 1969 here: 6769 years make 2,472,377 days,
// DaysBefore(10) adds 306, the centuries take 67 and give back 16, and less the origin 2,440,588
// remain.
int JulianDayOf(int year, int month, int day) {
  const int years = (year < 0 ? year + 1 : year) - kOriginYear - (month < 3 ? 1 : 0);
  const int days =
      years * kDaysOfFourYears / 4 + DaysBefore((month + 9) % kMonthsPerYear) + day - 1;
  if (std::tuple(year, month, day) < kFirstGregorianDate) return days - kJulianOrigin;
  return days - years / 100 + years / 400 - kGregorianOrigin;
}

bool IsInRange(int64_t julianDay) {
  return julianDay >= kFirstJulianDay && julianDay <= kLastJulianDay;
}

}  // namespace

CalendarDate::CalendarDate(int year, int month, int day) : year_(year), month_(month), day_(day) {
  if (!IsValid(year, month, day)) throw XError(kBadDateCode, IDS_INVALID_DATE);
  julianDay_ = JulianDayOf(year, month, day);
}

CalendarDate::CalendarDate(int64_t julianDay) : julianDay_(static_cast<int>(julianDay)) {
  // Tests the 64-bit argument, because the narrowed julianDay_ could fall in the range by chance.
  if (!IsInRange(julianDay)) throw XError(kBadJulianDayCode, IDS_INVALID_DATE);
  const bool gregorian = julianDay_ >= kFirstGregorianDay;
  int days = julianDay_ + (gregorian ? kGregorianOrigin : kJulianOrigin);
  // The 3 makes up for rounding down: day 36,524, the first of the second century, gives 146,099 /
  // 146,097 = 1.
  const int centuries = gregorian ? (4 * days + 3) / kDaysOfFourCenturies : 0;
  days -= centuries * kDaysOfFourCenturies / 4;
  const int years = (4 * days + 3) / kDaysOfFourYears;
  days -= years * kDaysOfFourYears / 4;
  const int months = MonthsAfterMarch(days);
  day_ = days - DaysBefore(months) + 1;
  month_ = (months + 2) % kMonthsPerYear + 1;
  year_ = kOriginYear + 100 * centuries + years + (month_ < 3 ? 1 : 0);
  // There is no year 0: the astronomical year 0 is the year -1.
  if (year_ <= 0) --year_;
}

std::optional<CalendarDate> CalendarDate::From(int year, int month, int day) {
  if (!IsValid(year, month, day)) return std::nullopt;
  return CalendarDate(year, month, day);
}

std::optional<CalendarDate> CalendarDate::From(int64_t julianDay) {
  if (!IsInRange(julianDay)) return std::nullopt;
  return CalendarDate(julianDay);
}

bool CalendarDate::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) && year % 4000 != 0;
}

int CalendarDate::DaysOfMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > kMonthsPerYear) throw XError(kBadMonthCode, kInternalError);
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool CalendarDate::IsValid(int year, int month, int day) {
  // The month is tested before DaysOfMonth is called, which raises an error for a bad one.
  return year >= kFirstYear && year <= kLastYear && year != 0 && month >= 1 &&
         month <= kMonthsPerYear && day >= 1 && day <= DaysOfMonth(year, month);
}

}  // namespace nuvel
