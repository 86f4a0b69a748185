/*
 * Breaks a text into display lines and converts between byte offsets, line and column, and pixels.
 * A full layout walks the text from its start; after an edit, lines are made anew from just above
 * it until an old break fits again, and the old lines behind are shifted. Both use the same line
 * breaker, and breaking, caret places and hit tests share one advance rule, so they agree. The
 * text is viewed, not owned.
 */
#include "toolkit/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace nuvel {

double LayoutRules::Advance(double x, char c) const {
  // Moves on even from a stop: with stops 64 apart, 70 gives 128 and so does 64.
  if (c == '\t') return (std::floor(x / tabStopWidth) + 1) * tabStopWidth;
  return x + charWidths[static_cast<unsigned char>(c)];
}

double LayoutRules::Extent(std::string_view text) const {
  double x = 0;
  for (const char c : text) x = Advance(x, c);
  return x;
}

void TextLayout::Layout(std::string_view text, LayoutRules rules) {
  text_ = text;
  rules_ = std::move(rules);
  LayoutAll();
}

void TextLayout::LayoutAll() {
  lines_.clear();
  end_ = 0;
  // The body runs once even for an empty text, which gives the one line that positions need. At
  // kMaxLines the rest of the text gets no lines, and end_ tells where it begins.
  do {
    const bool quoted = IsQuoted(end_, !lines_.empty() && lines_.back().quoted);
    end_ = BreakLine(end_, quoted, lines_);
  } while (end_ < std::ssize(text_) && LineCount() < kMaxLines);
  if (end_ >= std::ssize(text_)) AddOpenEnd(lines_);
  MeasureWidest();
}

void TextLayout::AddOpenEnd(LineArray& lines) const {
  if (openEnd_ && text_.ends_with('\n'))
    lines.push_back({static_cast<int>(text_.size()), false, 0});
}

LineRange TextLayout::Relayout(std::string_view text, int offset, int removed, int inserted) {
  text_ = text;
  const int delta = inserted - removed;
  const bool wasCut = LineCount() == kMaxLines;
  // The first word of the edited line may now fit on the line above.
  const int first = std::max(0, LineOf(offset) - 1);

  LineArray fresh;
  int resume = LineCount();
  int start = lines_[first].start;
  bool quoted = IsQuoted(start, lines_[first].quoted);
  while (true) {
    start = BreakLine(start, quoted, fresh);
    if (start >= std::ssize(text_)) {
      AddOpenEnd(fresh);
      break;
    }
    quoted = IsQuoted(start, quoted);
    // A break within the new bytes has no old one to compare with. Behind them, with 3 bytes in
    // and 1 out, a start of 30 is looked up as 28.
    if (start < offset + inserted) continue;
    const int old = LineOf(start - delta);
    // Wrapped lines inherit the quote state, so the old ones can be kept just when that matches
    // too.
    if (lines_[old].start == start - delta && lines_[old].quoted == quoted) {
      resume = old;
      break;
    }
  }

  const bool sameCount = std::ssize(fresh) == resume - first;
  for (int line = resume; line < LineCount(); ++line) lines_[line].start += delta;
  const auto gap = lines_.erase(lines_.begin() + first, lines_.begin() + resume);
  lines_.insert(gap, fresh.begin(), fresh.end());
  end_ = static_cast<int>(text_.size());
  // A cut layout may stop short of the text's end, so patching it is not enough.
  if (wasCut || LineCount() > kMaxLines) {
    LayoutAll();
    return {first, LineRange::kToBottom};
  }
  MeasureWidest();
  return {first, sameCount ? resume - 1 : LineRange::kToBottom};
}

bool TextLayout::IsQuoted(int start, bool continuesQuoted) const {
  if (start > 0 && text_[start - 1] != '\n') return continuesQuoted;
  return start < std::ssize(text_) && rules_.quoteMarkers.find(text_[start]) != std::string::npos;
}

// One pass: the line ends behind the last blank before the first word that does not fit. A word
// that has no blank before it stays whole.
int TextLayout::BreakLine(int start, bool quoted, LineArray& lines) const {
  const int length = static_cast<int>(text_.size());
  const int limit = quoted || rules_.wrapLimit <= 0 ? length : rules_.wrapLimit;
  double x = 0;
  double width = 0;
  double widthAtBreak = 0;
  int breakAt = start;
  int at = start;
  while (at < length) {
    const char c = text_[at++];
    if (c == '\n') break;
    x = rules_.Advance(x, c);
    if (c == ' ' || c == '\t') {
      breakAt = at;
      widthAtBreak = width;
    } else if (c != '\r') {
      // Here at already counts c. For "aaa bbb" and a limit of 5, the second b makes 6, so the
      // line ends at 4, behind the blank, with the width of "aaa".
      if (breakAt > start && (x > rules_.wrapWidth || at - start > limit)) {
        at = breakAt;
        width = widthAtBreak;
        break;
      }
      width = x;
    }
  }
  lines.push_back({start, quoted, static_cast<float>(width)});
  return at;
}

void TextLayout::MeasureWidest() {
  float widest = 0;
  for (const DisplayLine& line : lines_) widest = std::max(widest, line.width);
  widest_ = widest;
}

std::string_view TextLayout::LineText(int line) const {
  std::string_view text = text_.substr(StartOf(line), StartOf(line + 1) - StartOf(line));
  if (text.ends_with('\n')) text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
  return text;
}

int TextLayout::LineOf(int offset) const {
  const auto behind = std::partition_point(
      lines_.begin(), lines_.end(), [&](const DisplayLine& line) { return line.start <= offset; });
  return static_cast<int>(behind - lines_.begin()) - 1;
}

TextPos TextLayout::PosOf(int offset) const {
  const int line = LineOf(offset);
  // An offset inside the line end is pulled back: in "ab" CR LF, 3 becomes column 2.
  return std::min(TextPos{line, offset - lines_[line].start}, EndOfLine(line));
}

double TextLayout::XOf(TextPos pos) const {
  return rules_.Extent(LineText(pos.line).substr(0, pos.column));
}

TextPos TextLayout::PosAt(int line, double x) const {
  TextPos pos{line, 0};
  double left = 0;
  for (const char c : LineText(line)) {
    const double right = rules_.Advance(left, c);
    // The middle of a character decides: with widths of 10, an x of 14 lies before the second
    // middle at 15, which gives column 1.
    if ((left + right) / 2 >= x) break;
    left = right;
    ++pos.column;
  }
  return pos;
}

}  // namespace nuvel
