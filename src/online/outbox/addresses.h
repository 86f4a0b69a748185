#pragma once

#include <string_view>

// Where the program's makers get their mail.
namespace nuvel {

inline constexpr std::string_view kInfoAddress = "info@zorvi.example";
inline constexpr std::string_view kBugReportAddress = "bugs@zorvi.example";
inline constexpr std::string_view kCommentsAddress = "comments@zorvi.example";

}  // namespace nuvel
