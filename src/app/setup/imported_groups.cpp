#include "app/setup/imported_groups.h"

#include <algorithm>
#include <utility>

#include "core/base/strings.h"

namespace nuvel {
namespace {

constexpr std::string_view kBlanks = " \t";

// A line is a name, one of the separators, and the numbers of the articles that have been read.
struct NewsrcSyntax {
  bool blankFirst;  // The separators are letters, and count only behind a blank.
  std::string_view separators;
  std::string_view subscribedMarks;
};

constexpr NewsrcSyntax kNewsrc = {false, ":!", ":"};
constexpr NewsrcSyntax kTrumpet = {true, "YyNn", "Yy"};

std::string_view FirstWord(std::string_view text) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks)));
  return text.substr(0, text.find_first_of(kBlanks));
}

uint32_t LastNumber(std::string_view ranges) {
  constexpr std::string_view kBetween = " \t,-";
  ranges = ranges.substr(0, ranges.find_last_not_of(kBetween) + 1);
  const int64_t number = LeadingNumber(ranges.substr(ranges.find_last_of(kBetween) + 1));
  // Any stand-in for a number that is too large would hide every article of the group.
  return std::in_range<uint32_t>(number) ? static_cast<uint32_t>(number) : 0;
}

class GroupListReader {
 public:
  GroupListReader(Progress& progress, size_t totalSize)
      : progress_(progress), totalSize_(static_cast<int64_t>(totalSize)) {}

  void ReadNewsrcLines(std::string_view text, const NewsrcSyntax& syntax) {
    for (const std::string_view line : SplitWords(text, kCrLf)) {
      CountRead(line);
      const size_t mark =
          line.find_first_of(syntax.separators, syntax.blankFirst ? line.find(' ') : 0);
      if (mark == line.npos) continue;
      const bool subscribed = syntax.subscribedMarks.find(line[mark]) != line.npos;
      Add(FirstWord(line.substr(0, mark)), subscribed, LastNumber(line.substr(mark + 1)));
    }
  }

  // The first line is no group's.
  void ReadNameLines(std::string_view text) {
    text.remove_prefix(std::min(text.size(), text.find_first_of(kCrLf)));
    for (const std::string_view line : SplitWords(text, kCrLf)) {
      CountRead(line);
      Add(FirstWord(line), /*subscribed=*/false, 0);
    }
  }

  ImportedGroups Finish() { return std::move(result_); }

 private:
  void CountRead(std::string_view line) {
    progress_.SetProgress(bytesRead_, totalSize_);
    bytesRead_ += std::ssize(line) + std::ssize(kCrLf);
  }

  void Add(std::string_view name, bool subscribed, uint32_t highestNumber) {
    if (name.empty()) return;
    result_.groups.AddGroup(name, subscribed, highestNumber);
    ++result_.lineCount;
  }

  Progress& progress_;
  int64_t totalSize_;
  int64_t bytesRead_ = 0;
  ImportedGroups result_;
};

}  // namespace

ImportedGroups ImportedGroups::FromNewsrc(std::string_view newsrc, Progress& progress) {
  GroupListReader reader(progress, newsrc.size());
  reader.ReadNewsrcLines(newsrc, kNewsrc);
  return reader.Finish();
}

ImportedGroups ImportedGroups::FromTrumpet(std::string_view subscriptions,
                                           std::string_view allGroups, Progress& progress) {
  GroupListReader reader(progress, subscriptions.size() + allGroups.size());
  reader.ReadNewsrcLines(subscriptions, kTrumpet);
  reader.ReadNameLines(allGroups);
  return reader.Finish();
}

}  // namespace nuvel
