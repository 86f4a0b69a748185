#include "store/articles/subject_and_msg_id_table.h"

#include <algorithm>

#include "store/articles/subject.h"

namespace nuvel {
namespace {

static_assert(IndexTable::kAbsent == kNoParent);

uint64_t KeyOf(std::string_view text) {
  return std::max<uint64_t>(std::hash<std::string_view>()(text), 1);
}

}  // namespace

ThreadKeys ThreadKeys::Of(const OverviewLine& line) {
  std::string_view references = line.references;
  const std::string_view last = TakeLastReference(references);
  return {KeyOf(SubjectKey(line.subject)), KeyOf(line.messageId), last.empty() ? 0 : KeyOf(last)};
}

SubjectAndMsgIdTable::SubjectAndMsgIdTable(const ThreadInput& articles)
    : records_(articles.records),
      keys_(articles.keys),
      messageIds_(keys_.size(),
                  [&articles](int article) { return articles.keys[article].messageId; }) {
  for (int article = articles.Count() - 1; article >= 0; --article) messageIds_.Put(article);
}

int SubjectAndMsgIdTable::Find(int article, uint64_t messageId) const {
  const int found = messageId == 0 ? kNoParent : messageIds_.Find(messageId);
  return found == article ? kNoParent : found;
}

int SubjectAndMsgIdTable::FindParent(int article, std::string_view references) const {
  for (;;) {
    const std::string_view reference = TakeLastReference(references);
    if (reference.empty()) return kNoParent;
    if (const int parent = Find(article, KeyOf(reference)); parent != kNoParent) return parent;
  }
}

// Of one subject, only the roots with the earliest date stay roots. So a root that comes behind the
// first of them joins that one; and a root that comes before it, where all have joined another
// already, joins the next root that is earlier than itself.
std::vector<int> SubjectAndMsgIdTable::FindSubjectRoots(const std::vector<int>& roots) const {
  const auto isEarlier = [this](int a, int b) { return records_[a].date < records_[b].date; };
  const auto subjectOf = [this](int article) { return keys_[article].subject; };
  std::vector<int> parents(records_.size(), kNoParent);

  IndexTable nextOfSubject(roots.size(), subjectOf);
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    int next = nextOfSubject.Put(*root);
    while (next != kNoParent && !isEarlier(next, *root)) next = parents[next];
    parents[*root] = next;
  }

  IndexTable earliestOfSubject(roots.size(), subjectOf);
  for (const int root : roots) {
    if (const int earliest = earliestOfSubject.Find(subjectOf(root)); earliest != kNoParent) {
      parents[root] = isEarlier(earliest, root) ? earliest : kNoParent;
    } else if (parents[root] == kNoParent) {
      earliestOfSubject.Put(root);
    }
  }
  return parents;
}

}  // namespace nuvel
