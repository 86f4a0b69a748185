#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvel {

// What the desktop's locale says for a key of the "intl" section, such as "sShortDate".
std::optional<std::string> DesktopLocaleValue(std::string_view key);

struct DesktopZone {
  int minutesEast;         // In standard time.
  bool hasDaylightSaving;  // Its summer time falls in July.
};

// By TZ, or else by the machine's own setting.
DesktopZone DesktopTimeZone();

}  // namespace nuvel
