#include "online/outbox/wire_text.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "core/base/strings.h"
#include "core/settings/settings.h"

namespace nuvel {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr size_t kNone = std::string_view::npos;
constexpr int kNarrowestWidth = 10;
constexpr size_t kMaxHeaderLine = 998;

bool IsBlank(char c) { return kBlanks.find(c) != kNone; }

// Where the run of blanks begins that reaches `position`.
size_t StartOfBlanks(std::string_view line, size_t position) {
  const size_t wordEnd = line.find_last_not_of(kBlanks, position);
  return wordEnd == kNone ? 0 : wordEnd + 1;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

class LineWrapper {
 public:
  bool Wraps(std::string_view line) const {
    return width_ > 0 && !line.empty() && quoteMarkers_.find(line.front()) == kNone;
  }

  void Write(std::ostream& out, std::string_view line) const {
    while (!line.empty()) {
      const size_t end = BreakPosition(line);
      WriteWireLine(out, line.substr(0, end));
      line = WithoutLeadingBlanks(line.substr(end));
    }
  }

 private:
  static int Width() {
    const int setting = GetIntSetting(SettingId::MessageLineLength);
    return setting > 0 ? std::max(setting, kNarrowestWidth) : 0;
  }

  // How many characters arrive before the width is filled.
  size_t FittingLength(std::string_view line) const {
    size_t length = 0;
    for (int64_t column = 0; length < line.size() && column < width_; ++length) {
      column += line[length] == '\t' && tabSpacing_ > 0 ? tabSpacing_ - column % tabSpacing_ : 1;
    }
    return length;
  }

  // Never inside the indent, which would leave an empty line and the word without its indent: a
  // first word that does not fit goes out whole, indent included.
  size_t BreakPosition(std::string_view line) const {
    const size_t fitting = FittingLength(line);
    if (fitting == line.size()) return fitting;
    const size_t blank = line.find_last_of(kBlanks, fitting);
    const size_t breakAt = blank == kNone ? 0 : StartOfBlanks(line, blank);
    const size_t firstWord = line.find_first_not_of(kBlanks);
    if (breakAt > 0 || firstWord == kNone) return breakAt;
    return std::min(line.find_first_of(kBlanks, std::max(fitting, firstWord)), line.size());
  }

  const int width_ = Width();
  const int tabSpacing_ = GetIntSetting(SettingId::ArticleTabSpacing);
  const std::string quoteMarkers_ = GetStringSetting(SettingId::ArticleQuotedTextMarkers);
};

// The last place that leaves a line of legal length, or else the first. No line may be left with
// only blanks, or only the field's name.
size_t FoldPosition(std::string_view line) {
  const size_t nameEnd = IsBlank(line.front()) ? 0 : line.find_first_of(kBlanks);
  const size_t firstWord = line.find_first_not_of(kBlanks, nameEnd);
  size_t blank = line.find_last_of(kBlanks, kMaxHeaderLine);
  if (blank == kNone || blank < firstWord) blank = line.find_first_of(kBlanks, firstWord);
  const bool wordFollows = line.find_first_not_of(kBlanks, blank) != kNone;
  return wordFollows ? StartOfBlanks(line, blank) : kNone;
}

void WriteFoldedLine(std::ostream& out, std::string_view line) {
  if (line.size() > kMaxHeaderLine) line = line.substr(0, StartOfBlanks(line, line.size()));
  while (line.size() > kMaxHeaderLine) {
    const size_t fold = FoldPosition(line);
    if (fold == kNone) break;
    out << line.substr(0, fold) << kCrLf;
    line.remove_prefix(fold);
  }
  out << line << kCrLf;
}

}  // namespace

void WriteWireLine(std::ostream& out, std::string_view line) {
  if (line.starts_with('.')) out << '.';
  out << line << kCrLf;
}

void WriteWrappedText(std::ostream& out, std::string_view text, Wrapping wrapping) {
  std::string lines(text);
  std::erase(lines, '\r');
  const LineWrapper wrapper;
  for (std::string_view rest = lines; !rest.empty();) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    if (wrapping == Wrapping::On && wrapper.Wraps(line)) {
      wrapper.Write(out, line);
    } else {
      WriteWireLine(out, line);
    }
  }
}

void WriteFoldedHeader(std::ostream& out, std::string_view header) {
  for (const std::string_view line : SplitWords(header, kCrLf)) {
    WriteFoldedLine(out, PrintableLine(line));
  }
}

}  // namespace nuvel
