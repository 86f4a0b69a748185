#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nuvel {

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  bool operator==(const Color&) const = default;
};

// A font as one device is asked for it.
struct LogFont {
  static constexpr int kBoldWeight = 700;

  std::string face;
  int height = 0;  // Minus the size in pixels.
  int weight = 0;
  bool italic = false;
};

// A font, whatever the device. The toolkit makes the real one (CreateFont) and its colour
// (GetColor).
struct FontStyle {
  enum class Style { Regular, Bold, Italic, BoldItalic };
  static constexpr int kNoSystemColor = -1;

  static FontStyle FromText(std::string_view text);
  static FontStyle FromLogFont(const LogFont& font, int size, Color color, int systemColor);
  static FontStyle FromParts(std::string_view face, Style style, int size, Color color = {},
                             int systemColor = kNoSystemColor);
  static int SizeFromHeight(int dotsPerInch, int height);

  std::string ToText() const;
  LogFont GetLogFont(int dotsPerInch) const;
  bool operator==(const FontStyle&) const = default;

  std::string face;
  bool bold = false;
  bool italic = false;
  int size = 0;  // Tenths of a point.
  Color color;
  int systemColor = kNoSystemColor;
};

// number * numerator / denominator, rounded to the nearest.
int MulDiv(int number, int numerator, int denominator);

}  // namespace nuvel
