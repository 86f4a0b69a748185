/*
 * Supplies the locale's date and time settings and the month and day names, and builds default
 * pictures from the settings. The settings sit in one static cache that a change notice empties
 * and the next Get fills again. The names are loaded once, at the first call, and then stay as
 * they are.
 */
#include "core/time/intl_settings.h"

#include <optional>

#include "core/settings/ini.h"
#include "core/time/calendar_date.h"
#include "core/time/win_change.h"
#include "platform/system/charset.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr std::string_view kSection = "Intl";

std::string IntlText(std::string_view key, std::string_view fallback) {
  constexpr size_t kMaxLength = 31;
  return WinIniGetString(kSection, key, fallback, kMaxLength);
}

IntlSettings LoadIntlSettings() {
  return {.hours24 = WinIniGetInt(kSection, "iTime", 0) != 0,
          .leadingZero = WinIniGetInt(kSection, "iTLZero", 0) != 0,
          .timeSeparator = IntlText("sTime", ":"),
          .amText = IntlText("s1159", "AM"),
          .pmText = IntlText("s2359", "PM"),
          .shortDate = IntlText("sShortDate", "M/d/yy")};
}

// The settings are read when they are next asked for, so a listener that is told before this one
// must likewise wait with using them.
class ConfigChange : public WinChange {
 public:
  const IntlSettings& Settings() {
    // The reference returned here points into the cache, so it must not be kept across a change
    // notice, which destroys the settings.
    if (!settings_) settings_ = LoadIntlSettings();
    return *settings_;
  }

  void OnWinIniChange(std::string_view section) override {
    // An empty section name counts as a change to every section.
    if (section.empty() || EqualIgnoringCase(section, kSection)) settings_.reset();
  }

 private:
  std::optional<IntlSettings> settings_;
};

// The text as a picture in which no character has a meaning.
std::string Literally(std::string_view text) {
  // Each character gets a backslash, so "AM" becomes "\A\M". Without it, a letter such as h, m or
  // s, or a comma in the AM text, would be read as part of the picture's syntax.
  std::string picture;
  for (const char c : text) picture += {'\\', c};
  return picture;
}

std::vector<std::string> LoadNames(int firstId, int count) {
  std::vector<std::string> names;
  // The string ids of one list must be consecutive and in calendar order.
  for (int id = firstId; id < firstId + count; ++id) names.push_back(LoadResString(id));
  return names;
}

}  // namespace

const IntlSettings& IntlSettings::Get() {
  static ConfigChange cache;
  return cache.Settings();
}

std::string IntlSettings::DefaultPicture(DatePrecision precision) const {
  if (!IsFiner(precision, DatePrecision::Day)) return shortDate;
  // A temporary DateTime translates the date precision into the matching time precision. With the
  // fallback settings, Minute gives "M/d/yy h\:mm [\A\M,\P\M]".
  return shortDate + " " + TimePicture(DateTime(precision).Time().Precision());
}

std::string IntlSettings::TimePicture(TimePrecision precision) const {
  const std::string separator = Literally(timeSeparator.substr(0, 1));
  std::string picture(leadingZero ? 2 : 1, hours24 ? 'H' : 'h');
  // HalfHour and QuarterHour show minutes too, but no seconds.
  if (precision != TimePrecision::Hour) picture += separator + "mm";
  if (precision == TimePrecision::Second) picture += separator + "ss";
  // The texts are shortened before they are escaped, so that the cut cannot separate a backslash
  // from its character.
  return picture + " [" + Literally(amText.substr(0, kMaxAmPmLength)) + "," +
         Literally(pmText.substr(0, kMaxAmPmLength)) + "]";
}

const DateNames& DateNames::Get() {
  static const DateNames names = {.months = LoadNames(IDS_MONTH_JANUARY, kMonthsPerYear),
                                  .shortMonths = LoadNames(IDS_MONTH_SHORT_JAN, kMonthsPerYear),
                                  .otherMonths = LoadNames(IDS_MONTH_ALSO_JAN, kMonthsPerYear),
                                  .days = LoadNames(IDS_DAY_SUNDAY, kDaysPerWeek),
                                  .shortDays = LoadNames(IDS_DAY_SHORT_SUN, kDaysPerWeek)};
  return names;
}

}  // namespace nuvel
