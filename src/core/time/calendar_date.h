#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace nuvel {

inline constexpr int kDaysPerWeek = 7;
inline constexpr int kMonthsPerYear = 12;

// A day of the years -4700 to 25000, without a year 0: Julian before 15 October 1582, Gregorian
// from then on. The constructors raise XError for any other.
class CalendarDate {
 public:
  static constexpr int kJulianDayOf1970 = 2'440'588;

  CalendarDate() : CalendarDate(1968, 10, 31) {}
  CalendarDate(int year, int month, int day);
  explicit CalendarDate(int64_t julianDay);
  static std::optional<CalendarDate> From(int year, int month, int day);
  static std::optional<CalendarDate> From(int64_t julianDay);

  static bool IsLeapYear(int year);
  static int DaysOfMonth(int year, int month);
  static bool IsValid(int year, int month, int day);

  int JulianDay() const { return julianDay_; }
  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  // 0 is Sunday.
  int Weekday() const { return (julianDay_ + 1) % kDaysPerWeek; }
  // That day of the week, from Sunday to Saturday, in which this one lies.
  CalendarDate InSameWeek(int weekday) const {
    return CalendarDate(julianDay_ - Weekday() + weekday);
  }

  auto operator<=>(const CalendarDate& other) const { return julianDay_ <=> other.julianDay_; }
  bool operator==(const CalendarDate& other) const { return julianDay_ == other.julianDay_; }

 private:
  int julianDay_;
  int year_;
  int month_;
  int day_;
};

enum DayOfWeek { kSunday, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

}  // namespace nuvel
