/*
 * Converts between seconds since 1970 and the date and time of a zone, and decides when daylight
 * saving applies in the configured zone. That zone is read from the settings on first use and then
 * kept in one shared variable, so a changed setting counts here only after Reload. ZoneInfo::At
 * starts from a local time and ZoneOfMoment from a moment, which need different tests at the
 * autumn switch. A ZonedTime keeps its local time beside its zone, and EpochSeconds takes off the
 * offset that FromEpoch added.
 */
#include "core/time/zoned_time.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/settings/ini.h"
#include "core/settings/settings.h"
#include "core/time/calendar_date.h"
#include "platform/system/clock.h"

namespace nuvel {
namespace {

constexpr int kSwitchHour = 2;
constexpr std::string_view kMinutesWhenMissing = "-300";

std::optional<AbsDateStatics> configuredZone;

// The Sunday on or before that day, at the hour when the clocks are switched.
DateTime SwitchBy(int year, int month, int day) {
  // Just the day is taken from the Sunday found, so that Sunday must lie in the same month, which
  // holds from day 7 on. In 2024, 7 April gives the 7th itself and 31 October gives the 27th.
  return {year, month, CalendarDate(year, month, day).InSameWeek(kSunday).Day(), kSwitchHour, 0, 0};
}

DateTime DaylightStart(int year) { return SwitchBy(year, 4, kDaysPerWeek); }
DateTime DaylightEnd(int year) { return SwitchBy(year, 10, 31); }

// The clocks show standard time when they are put forward, and daylight time when they go back.
ZoneInfo ZoneOfMoment(int64_t epochSeconds) {
  const AbsDateStatics& configured = AbsDateStatics::Get();
  const DateTime standard = DateTime::FromSecondsSince1970(epochSeconds + configured.offset);
  // Both tests run on standard time. Clocks go back at 02:00 daylight time, which is 01:00
  // standard, hence the added hour: 00:59:59 standard on that Sunday is still daylight time,
  // 01:00:00 is not.
  return {configured.offset,
          configured.observesDaylight && standard >= DaylightStart(standard.Year()) &&
              standard + TimeSpan(kSecondsPerHour) < DaylightEnd(standard.Year())};
}

// A key missing from the file means five hours west here, not the table's default that a new file
// is written with. A changed value is in force before it is written, and also when writing failed.
std::string ConfiguredMinutes() {
  constexpr SettingId kMinutes = SettingId::TimeZoneMinutesFromGMT;
  const std::string& inForce = GetStringSetting(kMinutes);
  if (GetSettingEntry(kMinutes).changed) return inForce;
  return IniGetString("TimeZone", "MinutesFromGMT", kMinutesWhenMissing);
}

}  // namespace

const AbsDateStatics& AbsDateStatics::Get() {
  if (!configuredZone) Reload();
  return *configuredZone;
}

void AbsDateStatics::Reload() {
  const int64_t minutes = LeadingNumber(ConfiguredMinutes());
  configuredZone = {
      static_cast<int>(std::clamp<int64_t>(minutes, INT16_MIN, INT16_MAX)) * kSecondsPerMinute,
      GetIntSetting(SettingId::TimeZoneObserveDST) != 0};
}

ZoneInfo ZoneInfo::At(const DateTime& local) {
  const AbsDateStatics& configured = AbsDateStatics::Get();
  // A local time is compared as it stands. The hour from 01:00 to 02:00 that occurs twice in
  // autumn therefore counts as daylight time.
  return {configured.offset, configured.observesDaylight && local >= DaylightStart(local.Year()) &&
                                 local < DaylightEnd(local.Year())};
}

ZoneInfo ZoneInfo::Current() { return ZoneOfMoment(Clock::Get().UtcSeconds()); }

ZonedTime ZonedTime::WithZone(ZoneInfo zone, DatePrecision precision) {
  return {DateTime(precision), zone};
}

ZonedTime ZonedTime::FromFields(int year, int month, int day, int hour, int minute, int second,
                                ZoneInfo zone, DatePrecision precision) {
  return FromFields(DateFields{year, month, day, hour, minute, second}, zone, precision);
}

ZonedTime ZonedTime::FromFields(const DateFields& fields, ZoneInfo zone, DatePrecision precision) {
  return {DateTime(fields, precision), zone};
}

ZonedTime ZonedTime::FromFields(const DateTime& local, ZoneInfo zone, DatePrecision precision) {
  return FromFields(local.Fields(), zone, precision);
}

ZonedTime ZonedTime::FromEpoch(int64_t seconds, ZoneInfo zone, DatePrecision precision) {
  return {DateTime::FromSecondsSince1970(seconds + zone.TotalOffset(), precision), zone};
}

ZonedTime ZonedTime::NowLocal() {
  const int64_t now = Clock::Get().UtcSeconds();
  // One reading of the clock serves both zone and time, so they cannot fall on different sides of
  // a switch.
  return FromEpoch(now, ZoneOfMoment(now));
}

ZonedTime ZonedTime::NowGMT() { return FromEpoch(Clock::Get().UtcSeconds(), {}); }

int64_t ZonedTime::EpochSeconds() const {
  // An unknown or infinite date has no moment, so its fields are not consulted.
  if (local_.SpecialKind() != DateTime::Special::Plain) return INT32_MAX;
  return local_.Fields().SecondsSince1970() - zone_.TotalOffset();
}

std::string ZonedTime::FormatRfc822() const {
  const std::string local = local_.Format("ddd, dd MMM yyyy HH:mm:ss");
  const int total = zone_.TotalOffset();
  if (total == 0) return local + " GMT";
  // An offset of -18000 with the daylight hour is -14400 seconds, so 240 minutes, written as
  // -0400.
  const int minutes = std::abs(total) / kSecondsPerMinute;
  return FormatString("%s %s%02d%02d", local, total < 0 ? "-" : "+", minutes / 60, minutes % 60);
}

}  // namespace nuvel
