// Which article numbers a header fetch asks for.
#include <algorithm>

#include "store/articles/article_file.h"
#include "store/articles/new_articles_buf.h"

namespace nuvel {
namespace {

// Works in int64_t because serverLast + 1 may not fit 32 bits and serverLast - limit may fall
// below 0.
int64_t FirstWanted(HeaderFetchMode mode, const GroupProps& props, int64_t serverFirst,
                    int64_t serverLast, int64_t highestSeen) {
  // One past the end, which PlanRange takes as nothing to fetch.
  if (mode == HeaderFetchMode::CatchUp) return serverLast + 1;
  if (mode == HeaderFetchMode::All) return serverFirst;
  const int64_t firstUnseen = std::max(serverFirst, highestSeen + 1);
  const std::optional<int> limit =
      mode == HeaderFetchMode::Sample ? props.SampleCount() : props.HeaderLimit();
  // With serverLast 1000 and a limit of 200 this starts at 801, or at 951 when 950 was seen
  // already.
  return limit ? std::max(firstUnseen, serverLast - *limit + 1) : firstUnseen;
}

std::vector<uint32_t> SortedNumbersFrom(int64_t first, const ArticleIndex& stored) {
  std::vector<uint32_t> numbers;
  ArticleIndex::Reader reader(stored);
  for (int index = 0; index < stored.Count(); ++index) {
    const uint32_t number = reader.Get(index).number;
    if (number >= first) numbers.push_back(number);
  }
  // Admits searches these numbers by halves, and FirstThatFits walks them from the top; both need
  // them sorted.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The start of the range up to `last` that holds `room` numbers besides the stored ones.
int64_t FirstThatFits(int room, int64_t last, const std::vector<uint32_t>& storedNumbers) {
  int64_t first = last - room + 1;
  for (auto number = storedNumbers.rbegin(); number != storedNumbers.rend(); ++number) {
    // Each stored number inside the range moves the start down by one, which may bring in the
    // next, hence the descending walk. With room 3, last 10 and 7 and 9 stored, the start goes
    // from 8 to 7 to 6, and 6, 8 and 10 are the three to fetch.
    if (*number <= last && *number >= first) --first;
  }
  return first;
}

FetchPlan PlanRange(HeaderFetchMode mode, const GroupProps& props, const ArticleIndex& stored,
                    uint32_t serverFirst, uint32_t serverLast, uint32_t highestSeen) {
  FetchPlan plan;
  plan.serverFirst = serverFirst;
  int64_t first = FirstWanted(mode, props, serverFirst, serverLast, highestSeen);
  if (first <= serverLast) {
    const int room = kMaxArticles - stored.Count();
    // Collected from the first start, before it is raised to fit, so the list may hold a few
    // numbers below the final range.
    plan.storedNumbers = SortedNumbersFrom(first, stored);
    first = std::max(first, FirstThatFits(room, serverLast, plan.storedNumbers));
    // The range still counts stored numbers, so its length can exceed the room: in a range of 5
    // with room 3 the limit is 3.
    plan.limit = static_cast<int>(std::min<int64_t>(serverLast - first + 1, room));
  }
  plan.firstRequested = first;
  return plan;
}

}  // namespace

std::unique_ptr<NewArticlesBuf> ArticleFile::PlanFetch(HeaderFetchMode mode, uint32_t serverFirst,
                                                       uint32_t serverLast, uint32_t highestSeen) {
  // Comes before PlanRange, which counts and reads index_.
  const std::string notice = SetDamagedFilesAside();
  std::unique_ptr<NewArticlesBuf> buffer;
  AfterSettingAside(notice, [&] {
    FetchPlan plan = PlanRange(mode, props_, index_, serverFirst, serverLast, highestSeen);
    plan.notice = notice;
    buffer = std::make_unique<NewArticlesBuf>(std::move(plan), data_);
  });
  return buffer;
}

}  // namespace nuvel
