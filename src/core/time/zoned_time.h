#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/time/date_time.h"
#include "core/time/epoch_stamp.h"

namespace nuvel {

// ZoneInfo{} is Greenwich.
struct ZoneInfo {
  // The configured zone at one of its local times, and now. Daylight saving, where it is observed,
  // lasts from the first Sunday of April to the last Sunday of October, 02:00 both.
  static ZoneInfo At(const DateTime& local);
  static ZoneInfo Current();

  int TotalOffset() const { return offset + (daylight ? kSecondsPerHour : 0); }
  bool operator==(const ZoneInfo&) const = default;

  int offset = 0;  // Seconds east of Greenwich, without the daylight-saving hour.
  bool daylight = false;
};

// The configured zone, as the settings in force give it: also those that could not be written yet.
struct AbsDateStatics {
  static const AbsDateStatics& Get();
  static void Reload();

  int offset = 0;
  bool observesDaylight = false;
};

// A moment, as the date and time of some zone.
class ZonedTime {
 public:
  // An unknown date, at Greenwich.
  ZonedTime() = default;
  static ZonedTime WithZone(ZoneInfo zone, DatePrecision precision = DatePrecision::Second);
  static ZonedTime FromFields(int year, int month, int day, int hour, int minute, int second,
                              ZoneInfo zone, DatePrecision precision = DatePrecision::Second);
  static ZonedTime FromFields(const DateFields& fields, ZoneInfo zone,
                              DatePrecision precision = DatePrecision::Second);
  static ZonedTime FromFields(const DateTime& local, ZoneInfo zone,
                              DatePrecision precision = DatePrecision::Second);
  static ZonedTime FromEpoch(int64_t seconds, ZoneInfo zone,
                             DatePrecision precision = DatePrecision::Second);
  // NowGMT for a text that is no header date, or whose moment no EpochStamp holds.
  static ZonedTime FromHeaderDate(std::string_view text);
  // The system's UTC clock, in the configured zone and at Greenwich.
  static ZonedTime NowLocal();
  static ZonedTime NowGMT();

  const DateTime& Local() const { return local_; }
  DateTime& Local() { return local_; }
  ZoneInfo Zone() const { return zone_; }
  // Since 1970-01-01 00:00 GMT; negative before.
  int64_t EpochSeconds() const;
  std::string FormatRfc822() const;

 private:
  ZonedTime(const DateTime& local, ZoneInfo zone) : local_(local), zone_(zone) {}

  DateTime local_;
  ZoneInfo zone_;
};

// FromHeaderDate(text).EpochSeconds(), but quicker. Never raises.
EpochStamp HeaderDateToEpoch(std::string_view text);

}  // namespace nuvel
