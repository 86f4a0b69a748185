#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/articles/article_data.h"
#include "store/articles/index_table.h"
#include "store/articles/subject_and_msg_id_table.h"

namespace nuvel {

// What one header fetch asks for.
struct FetchPlan {
  uint32_t serverFirst = 0;
  int64_t firstRequested = 0;
  int limit = 0;                        // The most articles to take.
  std::vector<uint32_t> storedNumbers;  // Those from firstRequested on, ascending.
  // What the user is to be told before the fetch goes on, or nothing.
  std::string notice;
};

// Collects the server's answer to one header fetch, until ArticleList::MergeNewArticles takes it. A
// buffer that is merely dropped leaves no trace. It must be gone before its list is closed.
//
// Each call takes one line of a reply, without its CR LF, and raises XError when the disk is full.
class NewArticlesBuf {
 public:
  NewArticlesBuf(FetchPlan plan, ArticleData& data);
  ~NewArticlesBuf();
  NewArticlesBuf(const NewArticlesBuf&) = delete;
  NewArticlesBuf& operator=(const NewArticlesBuf&) = delete;

  uint32_t ServerFirst() const { return plan_.serverFirst; }
  // The range to ask for runs from here to the server's last number; it is empty when this is
  // greater.
  int64_t FirstRequested() const { return plan_.firstRequested; }
  // The articles taken so far.
  int Count() const { return count_; }
  const std::string& Notice() const { return plan_.notice; }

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
  std::optional<int> IndexOf(uint32_t number) const;
  // The group's highest number seen, once these articles are stored.
  uint32_t HighestNumberAfter(uint32_t before) const;
  // Frees the articles' streams and forgets them.
  void Discard();
  // Drops the `repeated` articles, and the oldest of those for which there is no `room`. The merge
  // may append to what is returned. The buffer takes no more lines, however the merge ends.
  ThreadInput& BeginMerge(SetN repeated, int room);
  // The streams belong to the index now.
  void EndMerge();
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
  void IndexAll();
  std::optional<int> TakeArticleOf(std::string_view& line);
  ThreadKeys WriteLine(OverviewLine line, ArticleRec& record);
  void WriteDraft(int article, std::string_view references);
  void Drop(const SetN& articles);

  ArticleData& data_;
  FetchPlan plan_;
  ThreadInput articles_;
  int count_ = 0;  // Of the articles whose streams are the buffer's: the first ones.
  // While the numbers come in ascending order, as servers send them, they are found without it.
  IndexTable numbers_;
  bool ascending_ = true;
  uint32_t highestStoredNamed_ = 0;
  std::vector<Draft> drafts_;
  int cursor_ = 0;
  std::string line_;
  std::string references_;
  bool merged_ = false;
};

}  // namespace nuvel
