#pragma once

#include <string>
#include <vector>

#include "core/time/date_time.h"

namespace nuvel {

// The locale's way of writing dates and times.
struct IntlSettings {
  static constexpr size_t kMaxAmPmLength = 9;

  // Read again after a NotifyWinChange of the section "Intl".
  static const IntlSettings& Get();

  // The short date, with as much of the time as the precision has.
  std::string DefaultPicture(DatePrecision precision) const;
  std::string TimePicture(TimePrecision precision) const;

  bool hours24;
  bool leadingZero;
  std::string timeSeparator;
  std::string amText;
  std::string pmText;  // On the 24-hour clock it follows every time.
  std::string shortDate;
};

// The names of the months, from January on, and of the days, from Sunday on.
struct DateNames {
  static const DateNames& Get();

  std::vector<std::string> months;
  std::vector<std::string> shortMonths;
  std::vector<std::string> otherMonths;  // Understood when typed, never written.
  std::vector<std::string> days;
  std::vector<std::string> shortDays;
};

}  // namespace nuvel
