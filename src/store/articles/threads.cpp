/*
 * Links the articles of a merge into trees and reads them out as a list. The constructor gives
 * each article a parent from its references, then cuts cycles, so that every climb ends at a root.
 * JoinEqualSubjects may then hang roots below earlier ones, and InReadingOrder sorts the siblings
 * and walks the trees. The links are all in parents_, where kNoParent marks a root.
 */
#include "store/articles/threads.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

namespace nuvel {
namespace {

// The date fills the high half and so decides first; the tie-break counts only between equal
// dates.
uint64_t Rank(EpochStamp date, uint32_t tieBreak) { return uint64_t{date} << 32 | tieBreak; }

}  // namespace

// The children of every parent, in their order, side by side in one array. The roots are the
// children of kNoParent.
class Threads::Children {
 public:
  // A counting sort by parent. Parents {-1, 0, 0} give the counts {1, 2, 0, 0, 0} and the sums {1,
  // 3, 3, 3, 3}; filling from the back moves these down to the starts {0, 1, 3, 3, 3}. The extra
  // last entry is never counted down, so it ends the last family.
  explicit Children(const Threads& threads)
      : starts_(Family(threads.Count()) + 1), children_(threads.Count()) {
    for (const int parent : threads.parents_) ++starts_[Family(parent)];
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    for (int child = threads.Count() - 1; child >= 0; --child) {
      children_[--starts_[Family(threads.parents_[child])]] = child;
    }
    Sort(kNoParent, [&](int root) { return threads.RankAsRoot(root); });
    for (int parent = 0; parent < threads.Count(); ++parent) {
      Sort(parent, [&](int reply) { return threads.RankAsReply(reply); });
    }
  }

  std::span<int> Of(int parent) {
    return {children_.data() + starts_[Family(parent)],
            children_.data() + starts_[Family(parent) + 1]};
  }

 private:
  static int Family(int parent) { return parent - kNoParent; }

  template <typename RankOf>
  void Sort(int parent, RankOf rankOf) {
    const std::span<int> siblings = Of(parent);
    if (siblings.size() < 2) return;
    ranked_.clear();
    for (const int child : siblings) ranked_.emplace_back(rankOf(child), child);
    if (std::is_sorted(ranked_.begin(), ranked_.end())) return;
    // A few new ones before many in order is the usual case here, and std::sort's worst.
    std::stable_sort(ranked_.begin(), ranked_.end());
    for (size_t i = 0; i < siblings.size(); ++i) siblings[i] = ranked_[i].second;
  }

  std::vector<int> starts_;
  std::vector<int> children_;
  std::vector<std::pair<uint64_t, int>> ranked_;
};

Threads::Threads(const ThreadInput& articles, const ArticleData& data)
    : records_(articles.records), table_(articles), parents_(articles.Count()) {
  LinkByReferences(data);
  BreakCycles();
}

void Threads::LinkByReferences(const ArticleData& data) {
  SetN orphans;
  for (int article = 0; article < Count(); ++article) {
    parents_[article] = table_.FindParent(article);
    if (parents_[article] == kNoParent && table_.HasReference(article)) orphans.Add(article);
  }
  // Only articles whose last reference is unknown need their older references, so only their lines
  // are gone through.
  data.ForEachLine(records_, orphans, [this](int article, const OverviewLine& line) {
    parents_[article] = table_.FindParent(article, line.references);
  });
}

// A climb ends at a root, on the path of an earlier climb, or on its own path: then it is a cycle.
void Threads::BreakCycles() {
  constexpr int kNotClimbed = -1;
  std::vector<int> climbedFrom(Count(), kNotClimbed);
  for (int start = 0; start < Count(); ++start) {
    int at = start;
    for (; at != kNoParent && climbedFrom[at] == kNotClimbed; at = parents_[at]) {
      climbedFrom[at] = start;
    }
    // Meeting its own mark, the climb has gone round a cycle; another climb's mark leads to a path
    // already settled. With the links 0 to 1, 1 to 2 and 2 to 1, the climb from 0 stops at 1, and
    // the earlier of 1 and 2 becomes the root.
    if (at != kNoParent && climbedFrom[at] == start) parents_[EarliestInCycleOf(at)] = kNoParent;
  }
}

// `article` must lie on a cycle, since the loop ends only on coming back to it.
int Threads::EarliestInCycleOf(int article) const {
  int earliest = article;
  for (int at = parents_[article]; at != article; at = parents_[at]) {
    if (RankAsRoot(at) < RankAsRoot(earliest)) earliest = at;
  }
  return earliest;
}

void Threads::JoinEqualSubjects() {
  std::vector<int> roots;
  for (int article = 0; article < Count(); ++article) {
    if (parents_[article] == kNoParent) roots.push_back(article);
  }
  // These joins lead to strictly earlier dates, so they cannot close a new cycle.
  const std::vector<int> subjectRoots = table_.FindSubjectRoots(roots);
  for (const int root : roots) {
    parents_[root] = subjectRoots[root];
    if (parents_[root] != kNoParent) joinedBySubject_.Add(root);
  }
}

uint64_t Threads::RankAsRoot(int article) const {
  return Rank(records_[article].date, records_[article].number);
}

// Of replies with one date, the one that was linked last comes first.
uint64_t Threads::RankAsReply(int article) const {
  // Articles joined by subject count as linked after all others. Of 10 articles, 3 joined by
  // subject ranks as 13 and comes before reply 7 of the same date, as the complement turns the
  // order round.
  const uint32_t linked = article + (joinedBySubject_.Contains(article) ? Count() : 0);
  return Rank(records_[article].date, ~linked);
}

std::vector<Threads::Place> Threads::InReadingOrder() const {
  Children children(*this);
  std::vector<Place> order;
  order.reserve(Count());
  std::vector<Place> waiting;
  const auto queueChildren = [&](int parent, int depth) {
    const std::span<int> family = children.Of(parent);
    // Pushed in reverse, so that the first child is on top and its whole subtree is read before
    // its next sibling.
    for (size_t i = family.size(); i > 0; --i) waiting.push_back({family[i - 1], depth});
  };
  queueChildren(kNoParent, 0);
  while (!waiting.empty()) {
    const Place place = order.emplace_back(waiting.back());
    waiting.pop_back();
    // Replies below the greatest depth keep their place in the order and merely share that depth.
    queueChildren(place.article, std::min(place.depth + 1, ArticleRec::kMaxDepth));
  }
  return order;
}

}  // namespace nuvel
