#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "store/articles/article_rec.h"
#include "store/articles/index_table.h"
#include "store/articles/overview_line.h"

namespace nuvel {

inline constexpr int kNoParent = -1;

// What threading needs of an overview line. Texts are kept as 64-bit hashes: should two ever agree,
// an article is shown in the wrong thread, which any poster can bring about more easily.
struct ThreadKeys {
  static ThreadKeys Of(const OverviewLine& line);

  uint64_t subject = 0;
  uint64_t messageId = 0;
  uint64_t lastReference = 0;  // 0 for none.
};

// The articles of one merge: for each, its record and its keys.
struct ThreadInput {
  int Count() const { return static_cast<int>(records.size()); }

  std::vector<ArticleRec> records;
  std::vector<ThreadKeys> keys;
};

// Finds articles by Message-ID and by subject. Where several answer, the first does.
class SubjectAndMsgIdTable {
 public:
  // `articles` must outlive the table.
  explicit SubjectAndMsgIdTable(const ThreadInput& articles);

  bool HasReference(int article) const { return keys_[article].lastReference != 0; }
  // By the last reference alone, which nearly always settles it. An article is not its own parent.
  int FindParent(int article) const { return Find(article, keys_[article].lastReference); }
  // By the last of the references that is known.
  int FindParent(int article, std::string_view references) const;

  // The roots join in their order: each the first root of its subject that has a strictly earlier
  // date and has not joined another by then. Returns the parent of each article that joins one.
  std::vector<int> FindSubjectRoots(const std::vector<int>& roots) const;

 private:
  int Find(int article, uint64_t messageId) const;

  const std::vector<ArticleRec>& records_;
  const std::vector<ThreadKeys>& keys_;
  IndexTable messageIds_;
};

}  // namespace nuvel
