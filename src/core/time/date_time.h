#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/time/time_of_day.h"
#include "core/time/time_span.h"

namespace nuvel {

class CalendarDate;
struct DatePicture;

enum class DatePrecision : uint8_t {
  Year,
  Month,
  Week,
  Day,
  Hour,
  Minute,
  Second,
  HalfHour,
  QuarterHour,
};

bool IsFiner(DatePrecision a, DatePrecision b);

struct DateFields {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Whether they make a DateTime.
  bool AreValid() const;
  // Since 1970-01-01 00:00:00 on the same wall clock. They must be valid.
  int64_t SecondsSince1970() const;
  auto operator<=>(const DateFields&) const = default;
};

// A date and time of the years 1 to 4000 without a zone, cut down to its precision. An invalid one,
// or a result beyond those years, raises XError.
class DateTime {
 public:
  // Unknown sorts before every real date and infinity after; arithmetic leaves both alone.
  enum class Special { Plain, Unknown, Infinity };

  // Unknown.
  explicit DateTime(DatePrecision precision = DatePrecision::Second);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DatePrecision precision = DatePrecision::Second)
      : DateTime(DateFields{year, month, day, hour, minute, second}, precision) {}
  explicit DateTime(const DateFields& fields, DatePrecision precision = DatePrecision::Second);
  DateTime(const DateTime& other, DatePrecision precision) : DateTime(other.fields_, precision) {}
  explicit DateTime(std::string_view text, DatePrecision precision = DatePrecision::Second);
  static DateTime FromSecondsSince1970(int64_t seconds,
                                       DatePrecision precision = DatePrecision::Second);
  // By the machine's own wall clock.
  static DateTime Now(DatePrecision precision = DatePrecision::Second);

  // False, and no change, for invalid fields.
  bool Set(const DateFields& fields);
  void SetNow() { *this = Now(precision_); }
  void SetSpecial(Special special);
  void SetPrecision(DatePrecision precision) { *this = DateTime(fields_, precision); }
  void SetTime(const TimeOfDay& time);

  const DateFields& Fields() const { return fields_; }
  int Year() const { return fields_.year; }
  int Month() const { return fields_.month; }
  int Day() const { return fields_.day; }
  int Hour() const { return fields_.hour; }
  int Minute() const { return fields_.minute; }
  int Second() const { return fields_.second; }
  // 0 is Sunday.
  int Weekday() const;
  int WeekOfMonth() const;
  CalendarDate Date() const;
  TimeOfDay Time() const;
  DatePrecision Precision() const { return precision_; }
  Special SpecialKind() const;
  // The last second that this value stands for.
  DateTime PeriodEnd() const;
  // Five bytes that sort as the moments do, then the precision.
  std::array<char, 6> Packed() const;
  uint16_t Hash() const;

  // In a picture such as "ddd, dd MMM yyyy HH:mm:ss". An empty one is the locale's short date, with
  // as much of the time as the precision has.
  std::string Format(std::string_view picture = {}) const;
  // The form that is stored: Parse reads it back under every locale.
  std::string ToText() const;
  // For list columns: the picture has been analysed beforehand.
  std::string FormatPicture(const DatePicture& picture) const;
  // Reads a typed date in the locale's order. A failure changes nothing.
  bool Parse(std::string_view text, bool raiseOnFailure = false);

  DateTime operator+(TimeSpan span) const { return Moved(span.TotalSeconds()); }
  DateTime operator-(TimeSpan span) const { return Moved(-int64_t{span.TotalSeconds()}); }
  // These work at the coarser of the two precisions. With a special value the difference is the
  // largest span.
  TimeSpan operator-(const DateTime& other) const;
  std::weak_ordering operator<=>(const DateTime& other) const;
  bool operator==(const DateTime& other) const { return (*this <=> other) == 0; }

 private:
  DateTime Moved(int64_t seconds) const;
  DateFields FieldsBeside(const DateTime& other) const;

  DateFields fields_;
  DatePrecision precision_;
};

inline DateTime operator+(TimeSpan span, const DateTime& value) { return value + span; }

}  // namespace nuvel
