#pragma once

#include <span>
#include <string>
#include <string_view>

namespace nuvel {

struct TimeZoneRow {
  int minutes;  // East of Greenwich.
  std::string_view places;

  // "(GMT-05:00) Bogota, Lima"
  std::string Text() const;
};

// The zones that the user can choose from.
std::span<const TimeZoneRow> TimeZoneTable();

// The first row with exactly these minutes; 0 when there is none.
int TimeZoneRowOf(int minutes);

}  // namespace nuvel
