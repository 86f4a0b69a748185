#pragma once

#include <vector>

#include "core/base/set_n.h"
#include "store/articles/article_data.h"
#include "store/articles/subject_and_msg_id_table.h"

namespace nuvel {

// The articles of a merge as trees. Their input must outlive this.
class Threads {
 public:
  struct Place {
    int article : 27;
    int depth : 5;  // 0 for a root; at most ArticleRec::kMaxDepth.
  };

  // Each article follows the last of its references that is among them.
  Threads(const ThreadInput& articles, const ArticleData& data);

  void JoinEqualSubjects();
  // Every article once: the threads by date and number, each depth first with its replies by date.
  std::vector<Place> InReadingOrder() const;

 private:
  class Children;

  int Count() const { return static_cast<int>(records_.size()); }
  void LinkByReferences(const ArticleData& data);
  void BreakCycles();
  int EarliestInCycleOf(int article) const;
  uint64_t RankAsRoot(int article) const;
  uint64_t RankAsReply(int article) const;

  const std::vector<ArticleRec>& records_;
  SubjectAndMsgIdTable table_;
  std::vector<int> parents_;
  SetN joinedBySubject_;
};

}  // namespace nuvel
