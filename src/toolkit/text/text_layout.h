#pragma once

#include <array>
#include <compare>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// A display line, and a byte offset within it.
struct TextPos {
  int line = 0;
  int column = 0;

  auto operator<=>(const TextPos&) const = default;
};

struct LineRange {
  static constexpr int kToBottom = std::numeric_limits<int>::max();

  int first;
  int last;
};

// What decides where lines break. Widths are in pixels and add up: there is no kerning.
struct LayoutRules {
  double Advance(double x, char c) const;
  double Extent(std::string_view text) const;

  std::array<double, 256> charWidths = {};
  double tabStopWidth = 1;
  double wrapWidth = std::numeric_limits<double>::infinity();
  int wrapLimit = 0;
  std::string quoteMarkers;
};

struct DisplayLine {
  int start;
  bool quoted;
  float width;  // Without the white space at its end.

  bool operator==(const DisplayLine&) const = default;
};

using LineArray = std::vector<DisplayLine>;

// Breaks a text into display lines. There is always at least one, though it may be empty.
class TextLayout {
 public:
  static constexpr int kMaxLines = 16'000;

  // The text must stay as it is until the next Layout or Relayout.
  void Layout(std::string_view text, LayoutRules rules);
  // Behind a line end at the very end of the text, one more empty line: the last line, emptied by
  // the user, which keeps its place for the caret until it is typed into or taken away. Holds from
  // the next Layout or Relayout on.
  void SetOpenEnd(bool open) { openEnd_ = open; }
  bool OpenEnd() const { return openEnd_; }
  // After `removed` bytes at `offset` were replaced by `inserted` ones. Lays out only until the old
  // breaks line up again, and returns the lines that look different.
  LineRange Relayout(std::string_view text, int offset, int removed, int inserted);

  const LayoutRules& Rules() const { return rules_; }
  const LineArray& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  int LastLine() const { return LineCount() - 1; }
  double WidestLine() const { return widest_; }
  // Without its line end.
  std::string_view LineText(int line) const;

  int OffsetOf(TextPos pos) const { return lines_[pos.line].start + pos.column; }
  TextPos PosOf(int offset) const;
  TextPos EndOfLine(int line) const { return {line, static_cast<int>(LineText(line).size())}; }
  double XOf(TextPos pos) const;
  // The place on the line that is nearest to x.
  TextPos PosAt(int line, double x) const;

 private:
  int LineOf(int offset) const;
  int StartOf(int line) const { return line < LineCount() ? lines_[line].start : end_; }
  bool IsQuoted(int start, bool continuesQuoted) const;
  // Appends the line that begins at `start`, and returns where the next one begins.
  int BreakLine(int start, bool quoted, LineArray& lines) const;
  void LayoutAll();
  void AddOpenEnd(LineArray& lines) const;
  void MeasureWidest();

  std::string_view text_;
  LayoutRules rules_;
  LineArray lines_ = {{0, false, 0}};
  int end_ = 0;  // Behind the last line that was laid out.
  bool openEnd_ = false;
  double widest_ = 0;
};

}  // namespace nuvel
