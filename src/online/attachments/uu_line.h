#pragma once

#include <string>
#include <string_view>

// One line of uuencoded data, without its line end.
namespace nuvel {

inline constexpr int kUuLineBytes = 45;

// Of at most kUuLineBytes.
std::string UuEncodeLine(std::string_view bytes);

// Puts the line's bytes into `bytes`, which has room for kUuLineBytes, and returns their number.
// A line whose length does not agree with its first character holds none.
size_t UuDecodeLine(std::string_view line, char* bytes);

}  // namespace nuvel
