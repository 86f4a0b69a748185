#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/articles/article_data.h"
#include "store/articles/key_table.h"
#include "store/articles/subject_and_msg_id_table.h"

namespace nuvel {

// What one header fetch asks for.
struct FetchPlan {
  uint32_t serverFirst = 0;
  int64_t firstRequested = 0;
  int limit = 0;                        // The most articles to take.
  std::vector<uint32_t> storedNumbers;  // Those from firstRequested on.
};

// Collects the server's answer to one header fetch, until ArticleList::MergeNewArticles takes it. A
// buffer that is merely dropped leaves no trace. It must be gone before its list is closed.
//
// Each call takes one line of a reply, without its CR LF, and raises XError when the disk is full.
class NewArticlesBuf {
 public:
  NewArticlesBuf(const FetchPlan& plan, ArticleData& data);
  ~NewArticlesBuf();
  NewArticlesBuf(const NewArticlesBuf&) = delete;
  NewArticlesBuf& operator=(const NewArticlesBuf&) = delete;

  uint32_t ServerFirst() const { return serverFirst_; }
  // The range to ask for runs from here to the server's last number; it is empty when this is
  // greater.
  int64_t FirstRequested() const { return firstRequested_; }
  // The articles taken so far.
  int Count() const { return static_cast<int>(records_.size()); }

  void AddOverviewLine(std::string_view line);

  // The six header passes, in their order. The first makes the articles; the others find them.
  void AddSubjectLine(std::string_view line);
  void SetAuthorLine(std::string_view line);
  void SetLinesLine(std::string_view line);
  void SetDateLine(std::string_view line);
  void SetMessageIdLine(std::string_view line);
  void SetReferencesLine(std::string_view line);
  // Before each pass but the first.
  void RewindCursor() { cursor_ = 0; }
  // After the last pass.
  void Finish();

  // For the merge. The articles are numbered in the order in which they came.
  const std::vector<ArticleRec>& Records() const { return records_; }
  const std::vector<ThreadKeys>& Keys() const { return keys_; }
  std::optional<int> IndexOf(uint32_t number) const;
  // The group's highest number seen, once these articles are stored.
  uint32_t HighestNumberAfter(uint32_t before) const;
  // Frees the articles' streams and forgets them.
  void Discard();
  // The streams now belong to the index, except those of `refused`, which are freed.
  void MarkMerged(const SetN& refused);
  bool IsMerged() const { return merged_; }

 private:
  // What the header passes have brought of an article whose line is not written yet.
  struct Draft {
    std::string subject;
    std::string author;
    std::string messageId;
  };

  bool Admits(uint32_t number);
  void Append(const ArticleRec& record, const ThreadKeys& keys);
  std::optional<int> TakeArticleOf(std::string_view& line);
  ThreadKeys WriteLine(OverviewLine line, ArticleRec& record);
  void WriteDraft(int article, std::string_view references);
  void Forget();

  ArticleData& data_;
  uint32_t serverFirst_;
  int64_t firstRequested_;
  int limit_;
  KeyTable numbers_;  // The index of each article taken, and a mark for each stored one.
  uint32_t highestStoredNamed_ = 0;
  std::vector<ArticleRec> records_;
  std::vector<ThreadKeys> keys_;
  std::vector<Draft> drafts_;
  int cursor_ = 0;
  std::string line_;
  bool merged_ = false;
};

}  // namespace nuvel
