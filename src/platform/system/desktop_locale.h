#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvel {

// What the desktop's locale says for a key of the "intl" section, such as "sShortDate".
std::optional<std::string> DesktopLocaleValue(std::string_view key);

}  // namespace nuvel
