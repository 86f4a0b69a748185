/*
 * Checks how moments get their zone: from the two time zone settings for local time, and from the
 * text itself for the date header of an article or mail. The fixture sets Eastern time with
 * daylight saving and a clock that the test controls, so "now" is a fixed text. Settings take
 * effect through AbsDateStatics::Reload, which has to follow each change to them. A header date
 * that can't be read, or that lies outside unsigned 32-bit seconds since 1970, becomes the clock's
 * present moment.
 */
#include "core/time/zoned_time.h"

#include <gtest/gtest.h>

#include "core/base/xerror.h"
#include "core/grammar/msg_scanner.h"
#include "core/settings/ini.h"
#include "core/settings/settings.h"
#include "core/time/time_zone_table.h"
#include "support/engine/fake_clock.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using namespace std::string_literals;

// Both hold the standard offset of -18000 seconds. The flag adds the daylight hour, so kEdt prints
// as -0400 and differs from a plain zone of -14400.
constexpr ZoneInfo kEst = {-18'000, false};
constexpr ZoneInfo kEdt = {-18'000, true};

class Zones : public testing::Test {
 protected:
  Zones() { Configure("-300", true); }

  // The settings come first and Reload last, since Reload is what puts them in force.
  static void Configure(std::string_view minutes, bool observesDaylight) {
    SetStringSetting(SettingId::TimeZoneMinutesFromGMT, minutes);
    SetIntSetting(SettingId::TimeZoneObserveDST, observesDaylight);
    AbsDateStatics::Reload();
  }

  Workspace workspace;
  FakeClock clock;
};

// At takes a wall clock time. In 1996 daylight saving runs from the first Sunday in April to the
// last in October. The hour from one to two in October happens twice on the clock, and At takes it
// as daylight time.
TEST_F(Zones, DaylightSavingSwitchesAtTwoOnBothSundays) {
  EXPECT_EQ(ZoneInfo::At({1996, 4, 7, 1, 59, 59}), kEst);
  EXPECT_EQ(ZoneInfo::At({1996, 4, 7, 2, 0, 0}), kEdt);
  EXPECT_EQ(ZoneInfo::At({1996, 10, 27, 1, 59, 59}), kEdt);
  EXPECT_EQ(ZoneInfo::At({1996, 10, 27, 2, 0, 0}), kEst);
  // Minutes that are no number count as zero, which leaves GMT.
  Configure("nonsense", false);
  EXPECT_EQ(ZoneInfo::At({1996, 7, 4, 0, 0, 0}), ZoneInfo{});
  PutFile("nuvel.ini", "");
  InitSettingsFile();
  AbsDateStatics::Reload();
  EXPECT_EQ(ZoneInfo::At({1996, 7, 4, 0, 0, 0}), kEdt);
}

TEST_F(Zones, ZoneThatCouldNotBeWrittenIsInForceAllTheSame) {
  // Writes out the fixture's own settings, so that the failing flush below has only the two new
  // values before it.
  FlushSettings();
  {
    const FaultyFileSystem fullDisk(1, Fault::StopThere);
    SetStringSetting(SettingId::TimeZoneMinutesFromGMT, "540");
    SetIntSetting(SettingId::TimeZoneObserveDST, 0);
    EXPECT_THROW(FlushSettings(), XError);
    // The flush failed, yet Reload must see the values held in memory: 540 minutes are 32400
    // seconds.
    AbsDateStatics::Reload();
  }
  EXPECT_EQ(ZoneInfo::At({1996, 7, 4, 0, 0, 0}), (ZoneInfo{32'400, false}));
  // The failed flush must not have dropped the values. With the disk working again, both are still
  // waiting to be written.
  EXPECT_EQ(FlushSettings().Count(), 2);
  AbsDateStatics::Reload();
  EXPECT_EQ(ZoneInfo::At({1996, 7, 4, 0, 0, 0}), (ZoneInfo{32'400, false}));
}

// The zone has to be chosen from the UTC second. In October 01:59:59 -0400 is followed by 01:00:00
// -0500, and the wall clock alone could not tell the two passes through that hour apart. The
// machine's own offset of nine hours must leave no trace.
TEST_F(Zones, NowIsTheSameMomentWhateverTheMachinesZone) {
  clock.SetLocalOffset(9 * kSecondsPerHour);
  const std::pair<int32_t, std::string> cases[] = {
      {828'860'399, "Sun, 07 Apr 1996 01:59:59 -0500"},
      {828'860'400, "Sun, 07 Apr 1996 03:00:00 -0400"},
      {846'395'999, "Sun, 27 Oct 1996 01:59:59 -0400"},
      {846'396'000, "Sun, 27 Oct 1996 01:00:00 -0500"},
  };
  for (const auto& [utc, local] : cases) {
    clock.SetUtcSeconds(utc);
    EXPECT_EQ(ZonedTime::NowLocal().FormatRfc822(), local);
    EXPECT_EQ(ZonedTime::NowLocal().EpochSeconds(), utc);
    EXPECT_EQ(ZonedTime::NowGMT().EpochSeconds(), utc);
  }
}

TEST_F(Zones, HeaderDatesKeepTheirZoneAndBadOnesAreNow) {
  const std::string now = "Sun, 01 Mar 2026 12:00:00 GMT";
  // A date with no zone is GMT, while an unknown name such as XYZ takes the configured standard
  // offset, even in July. An offset without a sign is positive. The bounds apply to the moment and
  // not to the printed date: 07:28:15 +0100 on 7 February 2106 is the last second that fits, and
  // 00:59:59 +0100 on 1 January 1970 is one second too early.
  const std::pair<std::string, std::string> cases[] = {
      {"Tue, 05 Mar 1996 10:00:00 -0500", "Tue, 05 Mar 1996 10:00:00 -0500"},
      {"tue,5 mar 96 10:00 gmt", "Tue, 05 Mar 1996 10:00:00 GMT"},
      {"07 Jul 1996 13:05:01", "Sun, 07 Jul 1996 13:05:01 GMT"},
      {"07 Jul 1996 13:05 0530", "Sun, 07 Jul 1996 13:05:00 +0530"},
      {"07 Jul 1996 13:05 PDT", "Sun, 07 Jul 1996 13:05:00 -0700"},
      {"07 Jul 1996 13:05 XYZ", "Sun, 07 Jul 1996 13:05:00 -0500"},
      {"07 Jul 1996 13:05 +0000 (UTC)", "Sun, 07 Jul 1996 13:05:00 GMT"},
      // Two digits stand for the years 1950 to 2049.
      {"05 Mar 26 10:00 K", "Thu, 05 Mar 2026 10:00:00 -1000"},
      {"05 Mar 70 10:00 Y", "Thu, 05 Mar 1970 10:00:00 +1200"},
      {"1 Jan 00 00:00 GMT", "Sat, 01 Jan 2000 00:00:00 GMT"},
      {"31 Dec 49 23:59 GMT", "Fri, 31 Dec 2049 23:59:00 GMT"},
      {"19 Jan 2038 04:14:07 +0100", "Tue, 19 Jan 2038 04:14:07 +0100"},
      {"19 Jan 2038 03:14:08 GMT", "Tue, 19 Jan 2038 03:14:08 GMT"},
      {"01 Jan 2099 00:00 GMT", "Thu, 01 Jan 2099 00:00:00 GMT"},
      {"07 Feb 2106 07:28:15 +0100", "Sun, 07 Feb 2106 07:28:15 +0100"},
      {"01 Jan 1970 00:00:00 GMT", "Thu, 01 Jan 1970 00:00:00 GMT"},
      // RFC 822 and RFC 5322, appendix A.
      {"26 Aug 76 1429 EDT", now},
      {"26 Aug 76 14:30 EDT", "Thu, 26 Aug 1976 14:30:00 -0400"},
      {"27 Aug 76 0932 PDT", now},
      {"Tue, 1 Jul 2003 10:52:37 +0200", "Tue, 01 Jul 2003 10:52:37 +0200"},
      {"Mon, 24 Nov 1997 14:22:01 -0800", "Mon, 24 Nov 1997 14:22:01 -0800"},
      {"Fri, 21 Nov 1997 09(comment):   55  :  06 -0600", "Fri, 21 Nov 1997 09:55:06 -0600"},
      {"21 Nov 97 09:55:06 GMT", "Fri, 21 Nov 1997 09:55:06 GMT"},
      // Beyond the stamps: before 1970, or after 2106-02-07 06:28:15 GMT.
      {"07 Feb 2106 06:28:16 GMT", now},
      {"31 Dec 1969 23:59:59 GMT", now},
      {"01 Jan 1970 00:59:59 +0100", now},
      {"Thu, 13 Feb 1969 23:32:54 -0330", now},
      {"05 Mar 50 10:00 Y", now},
      {"01 Jan 1900 00:00 GMT", now},
      {"", now},
      {"Tuesday, 05 Mar 1996 10:00", now},
      {"05 Mar 1996 9:05:00", now},
      {"05 Mar 996 10:00", now},
      {"30 Feb 1996 10:00", now},
      {"05 Mar 1996 24:00", now},
      {"05 Mar 1996 10:00 GMT x", now},
      {"05 Mar 1996 (EST) 10:00", now},
      {"05 Mar 1996 10:00 GMT (open\\", now},
      {"05 Mar 1996 10:00 GMT\0"s, now},
      {std::string(500, '9'), now},
  };
  for (const auto& [text, expected] : cases) {
    const ZonedTime date = ZonedTime::FromHeaderDate(text);
    EXPECT_EQ(date.FormatRfc822(), expected) << text;
    // Both ways of reading must agree on each text, the refused ones included.
    EXPECT_EQ(HeaderDateToEpoch(text), date.EpochSeconds()) << text;
  }
  EXPECT_EQ(HeaderDateToEpoch("1 Jan 1970 01:00:05 +0100"), 5);
  EXPECT_EQ(HeaderDateToEpoch("Sun, 07 Feb 2106 06:28:15 GMT"), 4'294'967'295U);
}

// Signed 32-bit seconds end in 2038: an article of a day in 2040 was stored as a date in 1904.
TEST_F(Zones, AfterTwoThousandThirtyEightTheClockAndHeaderDatesStayThemselves) {
  constexpr int64_t kJune2040 = 2'222'164'806;  // Fri, 01 Jun 2040 12:00:06 GMT.
  clock.SetUtcSeconds(kJune2040);
  EXPECT_EQ(HeaderDateToEpoch("Fri, 01 Jun 2040 12:00:06 GMT"), kJune2040);
  // The fallback to the clock must carry a moment past 2147483647 seconds just as a header date
  // does.
  EXPECT_EQ(HeaderDateToEpoch("no date"), kJune2040);
  EXPECT_EQ(ZonedTime::FromHeaderDate("no date").FormatRfc822(), "Fri, 01 Jun 2040 12:00:06 GMT");
}

// If UTC were treated like an unknown name, it would get the configured -0500, and 10:00 would
// become 15:00 GMT.
TEST_F(Zones, UtcIsGreenwichAndNotTheConfiguredZone) {
  const int64_t greenwich = HeaderDateToEpoch("Tue, 05 Mar 2024 10:00:00 +0000");
  for (const char* zone : {"UTC", "utc", "UT"}) {
    const std::string date = std::string("Tue, 05 Mar 2024 10:00:00 ") + zone;
    EXPECT_EQ(HeaderDateToEpoch(date), greenwich) << zone;
    EXPECT_EQ(ZonedTime::FromHeaderDate(date).FormatRfc822(), "Tue, 05 Mar 2024 10:00:00 GMT");
  }
}

// The line breaks and indents of a folded field must come out of the scanner as mere space between
// the parts of the date. The comment after the offset does not disturb the reading.
TEST_F(Zones, AFoldedDateFieldReadsAsOneDate) {
  MSGScanner scanner(
      "Date: Thu,\r\n      13\r\n        Feb\r\n          2003\r\n      23:32\r\n"
      "               -0330 (Newfoundland Time)\r\n\r\n");
  MsgFields fields;
  scanner.ReadFields(fields);
  EXPECT_EQ(ZonedTime::FromHeaderDate(fields.Value(FIELD::Date)).FormatRfc822(),
            "Thu, 13 Feb 2003 23:32:00 -0330");
}

// The offset decides the moment, and the comment can only add the daylight flag. "(EDT)" fits
// -0400 and gives kEdt, and so does "(edtX)", since case and trailing letters don't matter.
// "(EST)" means -0500 and is ignored, which leaves -14400 without the flag.
TEST_F(Zones, ACommentNamesTheZoneOnlyWhereItAgreesWithTheOffset) {
  const auto zoneWith = [](const std::string& comment) {
    return ZonedTime::FromHeaderDate("07 Jul 1996 13:05:00 -0400 " + comment).Zone();
  };
  for (const char* comment : {"(EDT)", "(edtX)"}) EXPECT_EQ(zoneWith(comment), kEdt);
  for (const char* comment : {"(EST)", "(Eastern)", "(EDT (x))", "(EDT\\))", "(D)"}) {
    EXPECT_EQ(zoneWith(comment), (ZoneInfo{-14'400, false})) << comment;
  }
}

TEST(TimeZoneTable, OffersTheFirstRowOfAnOffset) {
  const auto text = [](int minutes) { return TimeZoneTable()[TimeZoneRowOf(minutes)].Text(); };
  EXPECT_EQ(text(-300), "(GMT-05:00) Eastern Time (US & Canada)");
  EXPECT_EQ(text(-210), "(GMT-03:30) Newfoundland");
  // An offset of -270 ends up at the Greenwich row and not at a neighbour such as -300 or -210.
  EXPECT_EQ(text(-270), "(GMT+00:00) Greenwich Mean Time, Dublin, Edinburgh, London");
}

}  // namespace
}  // namespace nuvel
