/*
 * Holds the time zones offered to the user and turns a row into display text. Callers know a row
 * by its position in the span from TimeZoneTable, and TimeZoneRowOf leads from an offset in
 * minutes back to such a position. The table is constant, so the calls need no order.
 */
#include "core/time/time_zone_table.h"

#include <cstdlib>

#include "core/base/format.h"

namespace nuvel {
namespace {

// Minutes alone do not name a row, since several rows share an offset. Inserting or moving a row
// shifts the positions that callers work with.
constexpr TimeZoneRow kZones[] = {
    {0, "Greenwich Mean Time, Dublin, Edinburgh, London"},
    {0, "Monrovia, Casablanca"},
    {60, "Berlin, Stockholm, Rome, Bern, Brussels, Vienna"},
    {60, "Lisbon, Warsaw"},
    {60, "Paris, Madrid"},
    {60, "Prague"},
    {120, "Athens, Helsinki, Istanbul"},
    {120, "Cairo"},
    {120, "Eastern Europe"},
    {120, "Harare, Pretoria"},
    {120, "Israel"},
    {180, "Baghdad, Kuwait, Nairobi, Riyadh"},
    {180, "Moscow, St. Petersburg"},
    {180, "Tehran"},
    {240, "Abu Dhabi, Muscat, Tbilisi, Kazan, Volgograd"},
    {270, "Kabul"},
    {300, "Islamabad, Karachi, Sverdlovsk, Tashkent"},
    {330, "Bombay, Calcutta, Madras, New Delhi, Colombo"},
    {360, "Alma Ata, Dhaka"},
    {420, "Bangkok, Jakarta, Hanoi"},
    {480, "Beijing, Chongqing, Urumqi"},
    {480, "Hong Kong, Perth, Singapore, Taipei"},
    {540, "Tokyo, Osaka, Sapporo, Seoul, Yakutsk"},
    {570, "Adelaide"},
    {570, "Darwin"},
    {600, "Brisbane, Melbourne, Sydney"},
    {600, "Guam, Port Moresby, Vladivostok"},
    {600, "Hobart"},
    {660, "Magadan, Soloman Is., New Caledonia"},
    {720, "Fiji, Kamchatka, Marshall Is."},
    {720, "Wellington, Auckland"},
    {-60, "Azores, Cape Verde Is."},
    {-120, "Mid-Atlantic"},
    {-180, "Buenos Aries, Georgetown"},
    {-180, "Rio de Janeiro"},
    {-210, "Newfoundland"},
    {-240, "Atlantic Time (Canada)"},
    {-240, "Caracas, La Paz"},
    {-300, "Eastern Time (US & Canada)"},
    {-300, "Indiana (East)"},
    {-300, "Bogota, Lima"},
    {-360, "Central Time (US & Canada)"},
    {-360, "Mexico City, Tegucigalpa"},
    {-360, "Saskatchewan"},
    {-420, "Mountain Time (US & Canada)"},
    {-420, "Arizona"},
    {-480, "Pacific Time ( US & Canada)"},
    {-540, "Alaska"},
    {-600, "Hawaii"},
    {-660, "Midway Island, Samoa"},
    {-720, "Enewetak, Kwajalein"},
};

}  // namespace

std::string TimeZoneRow::Text() const {
  // The sign is split off first, so that division and remainder work on a positive number: -210
  // gives 3 and 30, shown as GMT-03:30.
  const int distance = std::abs(minutes);
  return FormatString("(GMT%s%02d:%02d) %s", minutes < 0 ? "-" : "+", distance / 60, distance % 60,
                      places);
}

std::span<const TimeZoneRow> TimeZoneTable() { return kZones; }

int TimeZoneRowOf(int minutes) {
  for (const TimeZoneRow& row : kZones) {
    // The row must be bound by reference, as the index is its distance from the start of the
    // array. For 60 it is 2, the Berlin row.
    if (row.minutes == minutes) return static_cast<int>(&row - kZones);
  }
  return 0;
}

}  // namespace nuvel
