#pragma once

#include <algorithm>
#include <vector>

#include "core/documents/list_mapper.h"
#include "store/articles/article_item.h"

namespace nuvel {

// One displayed row of an article list.
struct ThreadFilterItem {
  int Articles() const { return std::max(rows, 1); }
  int End() const { return first + Articles(); }
  bool IsCollapsedThread() const { return rows > 1; }
  bool operator==(const ThreadFilterItem&) const = default;

  int first = 0;
  // How many articles a thread row stands for; 0 for one article of an expanded thread.
  int rows = 0;
};

// The rows of an article list, in order. Together they cover every article once.
class ThreadMap {
 public:
  // What a row that does not exist begins with: an index that no list has.
  static constexpr int kNoArticle = 1 << 30;

  struct Place {
    bool found;
    int row;  // That holds the article, or where it would be inserted.
  };

  int Count() const { return static_cast<int>(rows_.size()); }
  ThreadFilterItem Get(int row) const {
    return row >= 0 && row < Count() ? rows_[row] : ThreadFilterItem{kNoArticle, 1};
  }
  Place Find(int article) const;
  // Every article that the rows stand for; and the first of each row.
  SetN ArticlesOf(const SetN& rows) const;
  SetN FirstArticlesOf(const SetN& rows) const;

  // Empties the map, with room for that many rows.
  void Reset(int capacity);
  void Append(ThreadFilterItem item) { rows_.push_back(item); }
  // Gives each article of a collapsed thread its own row. Returns how many rows were inserted
  // behind `row`.
  int Expand(int row);
  // Makes one row of a thread. Returns how many rows were removed behind that of its first article.
  int Collapse(ThreadSpan thread);

  // Where this map's rows are in `other`, a map of the same articles: each goes to the row that
  // holds its first article. With ArticleList::BuildThreadMap it expands or collapses all at once.
  ListMapper MapRowsTo(const ThreadMap& other) const;
  // The same across a re-indexing: each row follows the first of its articles that is left.
  ListMapper MapRowsTo(const ThreadMap& other, const ListMapper& articleMapper) const;

  bool operator==(const ThreadMap&) const = default;

 private:
  int ArticleCount() const { return rows_.empty() ? 0 : rows_.back().End(); }
  ListMapper RowOfEachArticle() const;

  std::vector<ThreadFilterItem> rows_;
};

}  // namespace nuvel
