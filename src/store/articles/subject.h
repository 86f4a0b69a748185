#pragma once

#include <string_view>

namespace nuvel {

// Whether the text begins with "re:" in any mix of case.
bool IsRePrefix(std::string_view subject);

// What follows every leading "re:" and the blanks behind each.
std::string_view SkipRePrefixes(std::string_view subject);

// What the articles of one discussion have in common: no prefixes, no trailing blanks or tabs.
std::string_view SubjectKey(std::string_view subject);

}  // namespace nuvel
