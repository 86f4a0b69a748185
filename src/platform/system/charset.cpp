/*
 * Converts between Windows-1252 bytes and UTF-16, and changes or compares text without regard to
 * case, byte by byte. kSpecials serves both directions: it is indexed by byte one way and searched
 * the other way. Both case tables are built at compile time from the same runs of capitals, so
 * they agree on which letters form a pair.
 */
#include "platform/system/charset.h"

#include <QFile>
#include <QString>
#include <algorithm>

namespace nuvel {
namespace {

// Windows-1252 is Latin-1 but for the bytes 0x80 to 0x9F. Its five holes stand for themselves.
constexpr int kFirstSpecial = 0x80;
constexpr std::array<char16_t, 32> kSpecials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr bool IsSpecial(int code) { return code >= kFirstSpecial && code < kFirstSpecial + 32; }

// Both ends belong to the run, and the small letters keep step from firstSmall: 0xC3 pairs with
// 0xE0 + 3 = 0xE3.
struct CapitalRun {
  int first;
  int last;
  int firstSmall;
};
constexpr CapitalRun kCapitals[] = {{'A', 'Z', 'a'},    {0xC0, 0xD6, 0xE0}, {0xD8, 0xDE, 0xF8},
                                    {0x8A, 0x8A, 0x9A}, {0x8C, 0x8C, 0x9C}, {0x8E, 0x8E, 0x9E},
                                    {0x9F, 0x9F, 0xFF}};

constexpr std::array<unsigned char, 256> CaseTable(bool toLower) {
  std::array<unsigned char, 256> table = {};
  // Each byte starts as itself, so one outside the runs, such as 0xDF, is the same in both tables.
  for (int code = 0; code < 256; ++code) table[code] = code;
  for (const CapitalRun& run : kCapitals) {
    for (int capital = run.first, small = run.firstSmall; capital <= run.last; ++capital, ++small) {
      table[toLower ? capital : small] = toLower ? small : capital;
    }
  }
  return table;
}

template <typename Change>
std::string Changed(std::string_view text, Change change) {
  std::string result(text);
  for (char& c : result) c = change(c);
  return result;
}

char ToAnsi(char16_t unit) {
  // Units from 0x80 to 0x9F do not pass straight through: 0x0081 is in the table and stays, 0x0080
  // is not and becomes "?". 0x0160 is found at index 10 and gives 0x8A.
  if (unit < 0x100 && !IsSpecial(unit)) return static_cast<char>(unit);
  const auto* special = std::find(kSpecials.begin(), kSpecials.end(), unit);
  if (special == kSpecials.end()) return '?';
  return static_cast<char>(kFirstSpecial + (special - kSpecials.begin()));
}

}  // namespace

constexpr std::array<unsigned char, 256> kAnsiLower = CaseTable(true);
constexpr std::array<unsigned char, 256> kAnsiUpper = CaseTable(false);

std::string AnsiLower(std::string_view text) {
  return Changed(text, [](char c) { return AnsiLower(c); });
}

std::string AnsiUpper(std::string_view text) {
  return Changed(text, [](char c) { return AnsiUpper(c); });
}

std::string AsciiLower(std::string_view text) {
  return Changed(text, [](char c) { return c >= 'A' && c <= 'Z' ? AnsiLower(c) : c; });
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // The mask keeps a byte above 0x7F from becoming a negative index where char is signed.
    if (const int order = kAnsiLower[a[i] & 0xFF] - kAnsiLower[b[i] & 0xFF]) return order;
  }
  // A text that the other one begins with sorts first: "ab" against "abc" gives 0 - 1.
  return (a.size() > common) - (b.size() > common);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // substr stops at the end of a shorter text, and the differing sizes then give false.
  return EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

char16_t AnsiToUnicode(char c) {
  const int code = c & 0xFF;
  return IsSpecial(code) ? kSpecials[code - kFirstSpecial] : static_cast<char16_t>(code);
}

std::u16string AnsiToUnicode(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (const char c : text) result += AnsiToUnicode(c);
  return result;
}

std::string UnicodeToAnsi(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char16_t unit : text) {
    // A surrogate pair becomes a single "?", which its high half yields.
    if (!QChar::isLowSurrogate(unit)) result += ToAnsi(unit);
  }
  return result;
}

std::string PathForDisplay(std::string_view path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return UnicodeToAnsi(QFile::decodeName(bytes).toStdU16String());
}

}  // namespace nuvel
