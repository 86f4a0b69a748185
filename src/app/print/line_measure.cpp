/*
 * Computes where text ends and where to break it, from a table of character widths and tab stops.
 * After advances by one character, Width and Fitting repeat it from x = 0, and FirstPiece picks
 * the break.
 */
#include "app/print/line_measure.h"

#include <algorithm>
#include <cmath>

namespace nuvel {

double LineMeasure::After(double x, char c) const {
  if (c != '\t') return x + widths[c & 0xFF];
  if (tabWidth <= 0) return x + widths[' '];
  // A text that ends on a tab stop must not fall short of it by a rounding error.
  constexpr double kTolerance = 1e-6;
  // With tabWidth 40, x = 10 gives 40 and x = 40 gives 80.
  return (std::floor(x / tabWidth + kTolerance) + 1) * tabWidth;
}

double LineMeasure::Width(std::string_view text) const {
  double x = 0;
  for (const char c : text) x = After(x, c);
  return x;
}

size_t LineMeasure::Fitting(std::string_view text, double room) const {
  size_t count = 0;
  for (double x = 0; count < text.size(); ++count) {
    x = After(x, text[count]);
    if (x > room) break;
  }
  return count;
}

size_t LineMeasure::FirstPiece(std::string_view text, double room) const {
  const size_t fitting = Fitting(text, room);
  if (fitting == text.size()) return fitting;
  // A blank at `fitting` itself counts, as the line may end right before it. If "one t" fits of
  // "one two", the break is at 3; blanks that only indent a long word are no break.
  const size_t blank = text.find_last_of(kBlanks, fitting);
  const bool followsWord = blank != text.npos && text.find_first_not_of(kBlanks) < blank;
  return followsWord ? blank : std::max<size_t>(fitting, 1);
}

}  // namespace nuvel
