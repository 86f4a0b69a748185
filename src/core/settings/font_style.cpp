#include "core/settings/font_style.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/format.h"
#include "core/base/strings.h"

namespace nuvel {
namespace {

constexpr int kTenthsPerInch = 720;
constexpr int kDefaultSize = 100;
constexpr int kMaxSize = 32767;

// Size, bold, italic, red, green, blue: as many as the text has, up to the first that is none.
std::array<int64_t, 6> ReadNumbers(std::string_view text) {
  std::array<int64_t, 6> numbers = {kDefaultSize};
  size_t count = 0;
  for (const std::string_view word : SplitWords(text, ", \t")) {
    if (count == numbers.size() || word.front() < '0' || word.front() > '9') break;
    numbers[count++] = LeadingNumber(word);
  }
  return numbers;
}

}  // namespace

FontStyle FontStyle::FromText(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == text.npos) return FromParts("MS Sans Serif", Style::Regular, kDefaultSize);
  const auto [size, bold, italic, red, green, blue] = ReadNumbers(text.substr(comma + 1));
  return {std::string(text.substr(0, comma)),
          bold != 0,
          italic != 0,
          static_cast<int>(std::min<int64_t>(size, kMaxSize)),
          {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)}};
}

FontStyle FontStyle::FromLogFont(const LogFont& font, int size, Color color, int systemColor) {
  return {font.face, font.weight >= LogFont::kBoldWeight, font.italic, size, color, systemColor};
}

FontStyle FontStyle::FromParts(std::string_view face, Style style, int size, Color color,
                               int systemColor) {
  const bool bold = style == Style::Bold || style == Style::BoldItalic;
  const bool italic = style == Style::Italic || style == Style::BoldItalic;
  return {std::string(face), bold, italic, size, color, systemColor};
}

int FontStyle::SizeFromHeight(int dotsPerInch, int height) {
  return -MulDiv(kTenthsPerInch, height, dotsPerInch);
}

std::string FontStyle::ToText() const {
  return FormatString("%.300s, %d, %u, %u, %u,%u,%u", face, std::max(size, 0), bold, italic,
                      color.red, color.green, color.blue);
}

LogFont FontStyle::GetLogFont(int dotsPerInch) const {
  return {face, -MulDiv(size, dotsPerInch, kTenthsPerInch), bold ? LogFont::kBoldWeight : 0,
          italic};
}

int MulDiv(int number, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(number) * numerator / denominator));
}

}  // namespace nuvel
