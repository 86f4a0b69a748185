#pragma once

#include <string>
#include <string_view>

namespace nuvel {

// A letter of a picture and how often it stands there: {'M', 3} is "MMM".
struct PictureElement {
  explicit operator bool() const { return count > 0; }

  char letter = 0;
  int count = 0;
};

struct TimeFormat {
  bool hours24 = false;
  bool leadingZero = false;
  bool minutes = false;
  bool seconds = false;
  char separator = ' ';
  std::string amText;
  std::string pmText;
  bool automatic = false;  // Minutes and seconds follow the value's precision.
};

// A picture taken apart, for DateTime::FormatPicture.
struct DatePicture {
  enum class Kind { Date, Week, Range };
  enum class Order { MonthFirst, DayFirst, YearFirst };

  // An empty picture is the locale's short date and time.
  static DatePicture Analyze(std::string_view picture = {});

  Kind kind = Kind::Date;
  Order order = Order::MonthFirst;
  PictureElement weekday;
  PictureElement day;  // Or the week.
  PictureElement month;
  PictureElement year;
  bool hasTime = false;
  TimeFormat time;
  std::string afterWeekday;
  std::string firstSeparator;
  std::string secondSeparator;
  std::string beforeTime;
  std::string rangeSeparator;
  bool isDefault = false;
};

}  // namespace nuvel
