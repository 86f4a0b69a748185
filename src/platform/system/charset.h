#pragma once

#include <array>
#include <string>
#include <string_view>

// The program's texts are Windows-1252 bytes.
namespace nuvel {

extern const std::array<unsigned char, 256> kAnsiLower;
extern const std::array<unsigned char, 256> kAnsiUpper;

inline char AnsiLower(char c) { return static_cast<char>(kAnsiLower[c & 0xFF]); }
inline char AnsiUpper(char c) { return static_cast<char>(kAnsiUpper[c & 0xFF]); }
std::string AnsiLower(std::string_view text);
std::string AnsiUpper(std::string_view text);

// A to Z only.
std::string AsciiLower(std::string_view text);

// Orders by the lower-cased bytes: negative, 0 or positive.
int CompareIgnoringCase(std::string_view a, std::string_view b);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// One byte is always one UTF-16 unit, so offsets carry over.
char16_t AnsiToUnicode(char c);
std::u16string AnsiToUnicode(std::string_view text);
// Each character outside Windows-1252 becomes one "?".
std::string UnicodeToAnsi(std::u16string_view text);

// A native path as it is shown inside a message. Never use the result to reach the file.
std::string PathForDisplay(std::string_view path);

}  // namespace nuvel
