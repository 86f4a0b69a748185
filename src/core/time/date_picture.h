#pragma once

#include <string>
#include <string_view>

namespace nuvel {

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
  // The elements of a picture, by their letters.
  enum class Element { None, d, dd, ddd, dddd, www, wwww, M, MM, MMM, MMMM, yy, yyyy };

  // An empty picture is the locale's short date and time.
  static DatePicture Analyze(std::string_view picture = {});

  Kind kind = Kind::Date;
  Order order = Order::MonthFirst;
  Element weekday = Element::None;
  Element day = Element::None;
  Element month = Element::None;
  Element year = Element::None;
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
