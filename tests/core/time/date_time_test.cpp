/*
 * Checks calendar dates, date-times, spans and times of day through what they print, compare to
 * and refuse. Most cases start from one moment, Thursday 4 July 1996 13:05:09, and turn the result
 * into text, so that a table row shows the whole outcome. The tests with pictures or typed dates
 * use a fixture with its own workspace and clock, because the result depends on the "intl"
 * settings. Those settings are held between calls, so a write to them counts only after a change
 * notice for that section.
 */
#include "core/time/date_time.h"

#include <gmock/gmock.h>

#include <chrono>

#include "core/base/xerror.h"
#include "core/settings/ini.h"
#include "core/time/calendar_date.h"
#include "core/time/date_picture.h"
#include "core/time/win_change.h"
#include "platform/system/string_resources.h"
#include "support/engine/fake_clock.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

// Matches on the string id alone, so a case tells which refusal came and not how it is worded.
auto Raises(int stringId) {
  return testing::Throws<XError>(testing::Property(&XError::StringId, stringId));
}

// Shows the start of the value's period to the second, whatever its precision. The unknown date
// comes out as "UNKNOWN".
std::string Iso(const DateTime& value) { return value.Format("yyyy-MM-dd HH:mm:ss"); }

DateTime July4(DatePrecision precision = DatePrecision::Second) {
  return {1996, 7, 4, 13, 5, 9, precision};
}

// Walks day by day from 1583, the first full year after the reform of October 1582, and stops
// before 4000. There the two calendars part: the standard library has a 29 February 4000,
// CalendarDate refuses it.
TEST(CalendarDate, AgreesWithTheStandardLibraryOnEveryGregorianDay) {
  using namespace std::chrono;
  constexpr int kNoon = 12;
  for (sys_days day = 1583y / 1 / 1; day < sys_days(4000y / 1 / 1); day += days(1)) {
    const year_month_day expected(day);
    const int64_t julianDay = CalendarDate::kJulianDayOf1970 + day.time_since_epoch().count();
    const CalendarDate date(julianDay);
    const bool agrees = date.Year() == static_cast<int>(expected.year()) &&
                        month(date.Month()) == expected.month() &&
                        std::chrono::day(date.Day()) == expected.day() &&
                        weekday(date.Weekday()) == weekday(day) &&
                        CalendarDate(date.Year(), date.Month(), date.Day()) == date;
    // Noon makes the check cover the hours as well as the days: the seconds are days * 86400 + 12
    // * 3600, and they must convert back to the same fields.
    const DateFields fields{date.Year(), date.Month(), date.Day(), kNoon};
    const int64_t seconds =
        day.time_since_epoch().count() * int64_t{kSecondsPerDay} + kNoon * int64_t{kSecondsPerHour};
    const bool dateTimeAgrees = DateTime(fields).Fields().SecondsSince1970() == seconds &&
                                DateTime::FromSecondsSince1970(seconds).Fields() == fields;
    // Nearly 883,000 days pass through here, so the checks are gathered into two flags, and FAIL
    // leaves the test at the first day that differs.
    if (!agrees || !dateTimeAgrees) FAIL() << "Julian day " << julianDay;
  }
  for (int y = 1583; y < 4000; ++y) ASSERT_EQ(CalendarDate::IsLeapYear(y), year(y).is_leap()) << y;
}

TEST(CalendarDate, IsJulianBeforeTheReformAndHasNoYearZero) {
  // 4 October 1582 is followed directly by 15 October: their day numbers, 2299160 and 2299161, are
  // neighbours.
  EXPECT_EQ(CalendarDate(1582, 10, 15).JulianDay(), 2'299'161);
  EXPECT_EQ(CalendarDate(1582, 10, 4).JulianDay(), 2'299'160);
  EXPECT_EQ(CalendarDate(2'299'160).Day(), 4);
  EXPECT_EQ(CalendarDate(CalendarDate(1, 1, 1).JulianDay() - 1).Year(), -1);
  EXPECT_EQ(CalendarDate(-4700, 1, 1).JulianDay(), 4749);
  EXPECT_EQ(CalendarDate(25'000, 12, 31).JulianDay(), 10'852'487);
  // 4749, the day number of 1 January -4700, is accepted and 4748 is not. From reports a bad date
  // by an empty result, where the constructor throws.
  EXPECT_FALSE(CalendarDate::From(4748));
  EXPECT_FALSE(CalendarDate::From(0, 1, 1));
  EXPECT_FALSE(CalendarDate::From(4000, 2, 29));
  EXPECT_THAT([] { CalendarDate(1900, 2, 29); }, Raises(IDS_INVALID_DATE));
}

// A coarse value prints as the start of its period, and PeriodEnd gives the last second. With
// 13:41:09, the half hour runs from 13:30:00 to 13:59:59 and the quarter from 13:30:00 to
// 13:44:59. Weeks start on Sunday, here 30 June.
TEST(DateTime, StandsForThePeriodOfItsPrecision) {
  const std::pair<DatePrecision, std::string> cases[] = {
      {DatePrecision::Year, "1996-01-01 00:00:00 1996-12-31 23:59:59"},
      {DatePrecision::Month, "1996-07-01 00:00:00 1996-07-31 23:59:59"},
      {DatePrecision::Week, "1996-06-30 00:00:00 1996-07-06 23:59:59"},
      {DatePrecision::Day, "1996-07-04 00:00:00 1996-07-04 23:59:59"},
      {DatePrecision::Hour, "1996-07-04 13:00:00 1996-07-04 13:59:59"},
      {DatePrecision::HalfHour, "1996-07-04 13:30:00 1996-07-04 13:59:59"},
      {DatePrecision::QuarterHour, "1996-07-04 13:30:00 1996-07-04 13:44:59"},
      {DatePrecision::Minute, "1996-07-04 13:41:00 1996-07-04 13:41:59"},
  };
  const DateTime exact(1996, 7, 4, 13, 41, 9);
  for (const auto& [precision, period] : cases) {
    const DateTime value(exact, precision);
    EXPECT_EQ(Iso(value) + " " + Iso(value.PeriodEnd()), period);
    // Equality respects the coarser precision: "July 1996" equals a moment within that July. The
    // default value, which is the unknown date, sorts below them all.
    EXPECT_EQ(value, exact);
    EXPECT_GT(value, DateTime());
  }
  EXPECT_EQ(std::string(July4().Packed().data(), 6), Hex("7C C7 23 45 09 06"));
}

TEST(DateTime, ArithmeticCarriesAndStopsAtTheLimits) {
  EXPECT_EQ(Iso(DateTime(1996, 12, 31, 23, 59, 59) + TimeSpan(1)), "1997-01-01 00:00:00");
  EXPECT_EQ(Iso(DateTime(1960, 3, 1, 0, 0, 0) - TimeSpan(1)), "1960-02-29 23:59:59");
  // One side is known only to the day, so the nine hours do not count: 28 February to 1 March in a
  // leap year is two whole days.
  EXPECT_EQ(DateTime(1996, 3, 1, 9, 0, 0) - DateTime(1996, 2, 28, 0, 0, 0, DatePrecision::Day),
            TimeSpan(2, 0, 0, 0));
  // The unknown date absorbs arithmetic, and a difference with infinity is the largest span
  // instead of an error.
  EXPECT_EQ(Iso(DateTime() + TimeSpan(5)), "UNKNOWN");
  EXPECT_EQ(July4() - DateTime("infinity"), TimeSpan(INT32_MAX));
  EXPECT_THAT([] { DateTime(1, 1, 1, 0, 0, 1) - TimeSpan(2); }, Raises(IDS_DATE_TIME_OVERFLOW));
  // Spans are limited to INT32_MAX seconds, about 68 years. These 96 years come to some 3.0
  // billion seconds and are refused rather than wrapped.
  EXPECT_THAT([] { July4() - DateTime(1900, 1, 1, 0, 0, 0); }, Raises(IDS_DATE_TIME_OVERFLOW));
  EXPECT_THAT([] { TimeSpan(INT32_MAX) + TimeSpan(1); }, Raises(IDS_DATE_TIME_OVERFLOW));
  EXPECT_THAT([] { DateTime(1996, 13, 1, 0, 0, 0); }, Raises(IDS_INVALID_DATE_TIME));
}

class DateTexts : public testing::Test {
 protected:
  // Both steps are needed: without the notice, the locale read earlier stays in use.
  static void SetIntl(std::string_view key, std::string_view value) {
    WinIniPutString("intl", key, value);
    NotifyWinChange("INTL");
  }

  // A refused text gives "!", which keeps it apart from "UNKNOWN", a text that was read.
  static std::string Parsed(std::string_view text) {
    DateTime value;
    return value.Parse(text) ? Iso(value) : "!";
  }

  Workspace workspace;
  FakeClock clock;
};

TEST_F(DateTexts, FollowThePicture) {
  // Letters are taken in the longest known run and the rest stays as text: "ddddd" is "dddd" and
  // "d", giving "Thursday4", and "yyy" gives "96y". In a bracket pair the first comma divides, so
  // later ones belong to the second text. An unclosed bracket swallows what follows it.
  const std::pair<std::string, std::string> cases[] = {
      {"yyMMdd HHmmss", "960704 130509"},
      {"d.MMMM.yyyy HH:mm:ss \\hrs", "4.July.1996 13:05:09 hrs"},
      {"ddddd yyy ww m s MMM\\", "Thursday4 96y ww m s Jul\\"},
      {"hh:mm [AM,PM,\\]] d", "01:05 PM,] 4"},
      {"> >x >w [open", "> >x >w "},
      {"", "7/4/96 1:05:09 PM"},
  };
  for (const auto& [picture, text] : cases) EXPECT_EQ(July4().Format(picture), text);
  const DateTime midnight(1996, 8, 1, 0, 0, 0);
  EXPECT_EQ(midnight.Format("h:mm [AM,PM] HH [,hrs]"), "12:00 AM 00 hrs");
  // 1 August 1996 is a Thursday in the week that began on 28 July. It lies in week 0 of August, so
  // the week picture names week 5, and the month beside it turns to July as well.
  EXPECT_EQ(midnight.Format("wwww MMM"), "Week 5 Jul");
  EXPECT_EQ(midnight.WeekOfMonth(), 0);
  // A ">" before a letter group takes the value from the end of the period, here Saturday 6 July.
  EXPECT_EQ(July4(DatePrecision::Week).Format("MMM d - >MMM >d"), "Jun 30 - Jul 6");
}

TEST_F(DateTexts, AnAnalysedPictureGivesWhatThePictureDoes) {
  for (const char* picture :
       {"M/d/yy", "dd.MM.yyyy, HH.mm [,Uhr]", "dddd, MMMM d, yyyy", "yyyy-MM-dd h:mm:ss [am,pm]",
        "www MMM yy", "MMM yyyy", "M/d to >M/>d", ""}) {
    for (const DatePrecision precision :
         {DatePrecision::Week, DatePrecision::Hour, DatePrecision::Minute, DatePrecision::Second}) {
      const DateTime value = July4(precision);
      EXPECT_EQ(value.FormatPicture(DatePicture::Analyze(picture)), value.Format(picture));
    }
  }
}

TEST_F(DateTexts, TheLocaleIsReadAgainOnlyAfterAChangeOfItsSection) {
  EXPECT_EQ(July4(DatePrecision::Day).Format(), "7/4/96");
  WinIniPutString("intl", "sShortDate", "dd.MM.yyyy");
  // A notice for another section must not cause a new read, so the old order still shows. The
  // notice sent by the next SetIntl brings in the short date too, and its "INTL" matches "intl" in
  // spite of the case.
  NotifyWinChange("fonts");
  EXPECT_EQ(July4(DatePrecision::Day).Format(), "7/4/96");
  SetIntl("iTime", "1");
  SetIntl("s2359", "Uhr");
  EXPECT_EQ(July4(DatePrecision::Minute).Format(), "04.07.1996 13:05 Uhr");
}

// Three bare numbers follow the locale's order, and a fourth is the hour. A four-digit year in
// front leaves month and day in the locale's order, so "1996-7-4" is 4 July or 7 April. A named
// month leaves the other two to be ordered: "5 sept 6" under yy/M/d is 6 September 2005. The day
// 65540 is 65536 + 4 and would pass as 4 if cut to 16 bits.
TEST_F(DateTexts, TypedDatesAreReadInTheLocalesOrder) {
  const struct {
    std::string shortDate, text, result;
  } cases[] = {
      {"M/d/yy", "7/4/96", "2096-07-04 00:00:00"},
      {"d/M/yy", "7/4/96", "2096-04-07 00:00:00"},
      {"yy/M/d", "7/4/9 8", "2007-04-09 08:00:00"},
      {"M/d/yy", "1996-7-4", "1996-07-04 00:00:00"},
      {"d/M/yy", "1996-7-4", "1996-04-07 00:00:00"},
      {"M/d/yy", "4 July 1996 1:05 pm", "1996-07-04 13:05:00"},
      {"yy/M/d", "5 sept 6, 12:00:01 AM", "2005-09-06 00:00:01"},
      {"M/d/yy", "unknown", "UNKNOWN"},
      {"M/d/yy", "7/4/96 13:05 PM", "!"},
      {"M/d/yy", "7/4/96 1 am pm", "!"},
      {"M/d/yy", "7/4", "!"},
      {"M/d/yy", "May 4 June 96", "!"},
      {"M/d/yy", "1 2 3 4 5 6 7", "!"},
      {"M/d/yy", "2/30/96", "!"},
      {"M/d/yy", "7/65540/96", "!"},
      {"M/d/yy", "7/4/96 " + std::string(200, 'x'), "!"},
  };
  for (const auto& [shortDate, text, result] : cases) {
    SetIntl("sShortDate", shortDate);
    EXPECT_EQ(Parsed(text), result) << text;
  }
  EXPECT_THAT([] { DateTime("never"); }, Raises(IDS_INVALID_DATE_TIME));
}

TEST_F(DateTexts, TheStoredTextReadsBackUnderEveryLocale) {
  SetIntl("iTime", "1");
  SetIntl("s2359", "hrs");
  for (const char* shortDate : {"M/d/yy", "d/M/yy", "yyyy-MM-dd"}) {
    SetIntl("sShortDate", shortDate);
    // The stored text has to carry the century: a typed "96" is read as 2096, as the cases above
    // show.
    EXPECT_EQ(Parsed(July4().ToText()), Iso(July4()));
  }
}

TEST_F(DateTexts, ATimeOfDayGoesRoundAndKnowsNoDateLetters) {
  // The clock stands at 12:00 GMT, so local time is 23:00 on the day before. One hour and five
  // seconds more passes midnight and comes out as 00:00:05, with no day to carry into.
  clock.SetLocalOffset(-13 * kSecondsPerHour);
  EXPECT_EQ((TimeOfDay::Now() + TimeSpan(0, 1, 0, 5)).Format(), "12:00:05 AM");
  EXPECT_EQ(TimeOfDay(0, 0, 0) - TimeSpan(1), TimeOfDay::Parse("11:59:59 pm"));
  EXPECT_EQ(TimeOfDay(9, 20, 0, TimePrecision::QuarterHour).Format("dM H:mm->H:>mm"),
            "dM 9:15-9:29");
  // Unlike a DateTime, a coarse time of day does not equal the moments within it: the hour from
  // 9:00 sorts before 9:00:00 itself.
  EXPECT_LT(TimeOfDay(9, 59, 0, TimePrecision::Hour), TimeOfDay(9, 0, 0));
  EXPECT_THAT([] { TimeOfDay(24, 0, 0); }, Raises(IDS_INVALID_TIME));
}

}  // namespace
}  // namespace nuvel
