#include "platform/system/desktop_locale.h"

#include <QLocale>
#include <algorithm>
#include <ctime>

#include "platform/system/charset.h"
#include "platform/system/clock.h"

namespace nuvel {
namespace {

std::string Ansi(const QString& text) { return UnicodeToAnsi(text.toStdU16String()); }

// None for a text that Windows-1252 cannot hold.
std::optional<std::string> IfWritable(std::string text) {
  if (text.find('?') != std::string::npos) return std::nullopt;
  return text;
}

// Qt quotes the literal texts of a date format; a picture escapes each of their characters.
std::string AsPicture(const QString& format) {
  std::string picture;
  bool quoted = false;
  for (const char c : Ansi(format)) {
    if (c == '\'') {
      quoted = !quoted;
    } else if (c != '?') {
      picture.append(quoted ? "\\" : "").push_back(c);
    } else if (!quoted) {
      picture += ' ';
    }
  }
  return picture;
}

std::string TimeSeparator(const std::string& format) {
  const size_t minutes = format.find('m');
  return minutes != std::string::npos && minutes > 0 && format[minutes - 1] == '.' ? "." : ":";
}

// At the first of that month of the year, or without a zone database the C library's own.
int MinutesEastOn(int year, int month) {
  std::tm probe = {};
  probe.tm_mday = 1;
  probe.tm_mon = month;
  probe.tm_year = year;
  const std::time_t instant = timegm(&probe);
  std::tm local = {};
  if (!localtime_r(&instant, &local)) return static_cast<int>(timezone / -60);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

std::optional<std::string> DesktopLocaleValue(std::string_view key) {
  const QLocale locale = QLocale::system();
  const std::string time = AsciiLower(Ansi(locale.timeFormat(QLocale::ShortFormat)));
  const bool twelveHours = time.find('a') != std::string::npos;
  const auto is = [key](std::string_view name) { return EqualIgnoringCase(key, name); };

  if (is("sShortDate")) return AsPicture(locale.dateFormat(QLocale::ShortFormat));
  if (is("iTime")) return twelveHours ? "0" : "1";
  if (is("iTLZero")) return time.find("hh") != std::string::npos ? "1" : "0";
  if (is("sTime")) return TimeSeparator(time);
  if (is("s1159")) return IfWritable(twelveHours ? Ansi(locale.amText()) : "");
  if (is("s2359")) return IfWritable(twelveHours ? Ansi(locale.pmText()) : "");
  return std::nullopt;
}

// By this year's offsets, not by the C library's daylight marks: those also count a summer time
// given up long ago, and mark Irish winter time as the daylight one. The program's one rule of
// daylight saving puts the clocks forward from April to October, so it fits only a zone whose
// July is ahead of its January; a summer in January is left out, at the zone's standard offset.
DesktopZone DesktopTimeZone() {
  tzset();
  const std::time_t now = Clock::Get().UtcSeconds();
  std::tm today = {};
  gmtime_r(&now, &today);
  const int january = MinutesEastOn(today.tm_year, 0);
  const int july = MinutesEastOn(today.tm_year, 6);
  return {std::min(january, july), july > january};
}

}  // namespace nuvel
