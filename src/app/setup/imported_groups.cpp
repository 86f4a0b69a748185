#include "app/setup/imported_groups.h"

#include <algorithm>
#include <utility>

#include "app/setup/import_file.h"
#include "core/base/strings.h"

namespace nuvel {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBetweenNumbers = " \t,-";
// Longer names are cut anyway, and the leading digits of a longer number are out of range.
constexpr size_t kKeptWordLength = 512;
constexpr size_t kKeptNumberLength = 64;

// The last number of the read list; any stand-in for a number that is too large would hide every
// article of the group.
uint32_t HighestNumber(std::string_view lastPiece) {
  const int64_t number = LeadingNumber(lastPiece);
  return std::in_range<uint32_t>(number) ? static_cast<uint32_t>(number) : 0;
}

void AppendUpTo(std::string& kept, std::string_view part, size_t length) {
  kept.append(part.substr(0, length - std::min(length, kept.size())));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A zero in front of another digit adds nothing to the number, so it takes none of the kept length.
void AppendNumberPart(std::string& number, std::string_view part) {
  while (!part.empty() && (number.empty() || (number == "0" && IsDigit(part.front())))) {
    number = part.front();
    part.remove_prefix(1);
  }
  AppendUpTo(number, part, kKeptNumberLength);
}

}  // namespace

// A line is a name, one of the separators, and the numbers of the articles that have been read;
// without separators it is a name alone.
struct GroupListReader::Syntax {
  bool blankFirst;  // The separators are letters, and count only behind a blank.
  std::string_view separators;
  std::string_view subscribedMarks;
  bool skipsFirstLine;
};

void GroupListReader::BeginFile(GroupListKind kind) {
  static constexpr Syntax kSyntaxes[] = {
      {false, ":!", ":", false},
      {true, "YyNn", "Yy", false},
      {false, "", "", true},
  };
  if (syntax_) EndLine();
  syntax_ = &kSyntaxes[static_cast<int>(kind)];
  inFirstLine_ = syntax_->skipsFirstLine;
  searchesMark_ = !syntax_->blankFirst;
}

void GroupListReader::Take(std::string_view piece) {
  LineEnds ends(piece, kCrLf);
  for (size_t start = 0;;) {
    const size_t end = ends.Next(start);
    TakeLinePart(piece.substr(start, end - start));
    if (end == piece.npos) return;
    EndLine();
    start = end + 1;
  }
}

ImportedGroups GroupListReader::Finish() {
  if (syntax_) EndLine();
  return std::move(result_);
}

void GroupListReader::TakeLinePart(std::string_view part) {
  if (inFirstLine_) return;
  if (hasMark_) return TakeNumbers(part);
  if (syntax_->separators.empty()) return TakeWord(part);
  if (!searchesMark_) {
    const size_t blank = part.find(' ');
    TakeWord(part.substr(0, blank));
    if (blank == part.npos) return;
    part.remove_prefix(blank);
    searchesMark_ = true;
  }
  TakeNamePart(part);
}

// The first separator ends the name.
void GroupListReader::TakeNamePart(std::string_view part) {
  const size_t mark = FindFirstOf(part, syntax_->separators);
  TakeWord(part.substr(0, mark));
  if (mark == part.npos) return;
  hasMark_ = true;
  subscribed_ = syntax_->subscribedMarks.find(part[mark]) != part.npos;
  TakeNumbers(part.substr(mark + 1));
}

// The name is the first word.
void GroupListReader::TakeWord(std::string_view part) {
  if (wordEnded_) return;
  if (word_.empty()) part.remove_prefix(std::min(part.size(), part.find_first_not_of(kBlanks)));
  if (part.empty()) return;
  const size_t end = FindFirstOf(part, kBlanks);
  AppendUpTo(word_, part.substr(0, end), kKeptWordLength);
  wordEnded_ = end != part.npos || word_.size() == kKeptWordLength;
}

void GroupListReader::TakeNumbers(std::string_view part) {
  for (;;) {
    const size_t end = part.find_first_of(kBetweenNumbers);
    AppendNumberPart(piece_, part.substr(0, end));
    if (end == part.npos) return;
    EndPiece();
    part.remove_prefix(end + 1);
  }
}

void GroupListReader::EndPiece() {
  if (!piece_.empty()) lastPiece_ = std::exchange(piece_, {});
}

void GroupListReader::EndLine() {
  EndPiece();
  const bool named = (hasMark_ || syntax_->separators.empty()) && !word_.empty();
  if (!inFirstLine_ && named) {
    result_.groups.AddGroup(word_, subscribed_, HighestNumber(lastPiece_));
    ++result_.lineCount;
  }
  inFirstLine_ = false;
  searchesMark_ = !syntax_->blankFirst;
  hasMark_ = subscribed_ = wordEnded_ = false;
  word_.clear();
  lastPiece_.clear();
}

}  // namespace nuvel
