#pragma once

#include <array>
#include <string_view>

namespace nuvel {

inline constexpr std::string_view kBlanks = " \t";

// How wide a line of text is in one font on one device.
struct LineMeasure {
  // Where the text stands after `c`, which began at `x`.
  double After(double x, char c) const;
  double Width(std::string_view text) const;
  // How many characters fit into `room`.
  size_t Fitting(std::string_view text, double room) const;
  // How many go on a line of that width: all that fit, cut back to the end of a word where there is
  // one. At least one, so that printing always advances.
  size_t FirstPiece(std::string_view text, double room) const;

  std::array<double, 256> widths = {};
  double tabWidth = 0;  // Without one, a tab is as wide as a blank.
};

}  // namespace nuvel
