/*
 * Translates between the rows that a list shows and the article indexes behind them. The rows lie
 * in article order without gaps, so a binary search finds an article's row, and expanding or
 * collapsing replaces neighbouring rows while the others keep their ranges. Mapping to another map
 * goes through the articles: from a row to an article of it, and from there to the row that holds
 * it.
 */
#include "store/articles/thread_map.h"

namespace nuvel {

ThreadMap::Place ThreadMap::Find(int article) const {
  const auto row = std::partition_point(
      rows_.begin(), rows_.end(), [=](ThreadFilterItem item) { return item.End() <= article; });
  return {row != rows_.end() && row->first <= article, static_cast<int>(row - rows_.begin())};
}

SetN ThreadMap::ArticlesOf(const SetN& rows) const {
  SetN articles;
  // Adjacent rows are taken as one range, which relies on their articles being contiguous too.
  // Rows from Count() on are ignored.
  for (int row = rows.NextMember(0); row >= 0 && row < Count();) {
    const int end = std::min(rows.NextAbsent(row), Count());
    articles.PutRange(rows_[row].first, rows_[end - 1].End(), true);
    row = rows.NextMember(end);
  }
  return articles;
}

SetN ThreadMap::FirstArticlesOf(const SetN& rows) const {
  SetN articles;
  for (const int row : rows) {
    if (row < Count()) articles.Add(rows_[row].first);
  }
  return articles;
}

void ThreadMap::Reset(int capacity) {
  rows_.clear();
  rows_.reserve(capacity);
}

int ThreadMap::Expand(int row) {
  const ThreadFilterItem thread = Get(row);
  if (!thread.IsCollapsedThread()) return 0;
  // A thread {10, 4} gets three blank rows, then all four are rewritten as {10, 0} to {13, 0}.
  // `thread` is a copy, as inserting may move the rows.
  rows_.insert(rows_.begin() + row, thread.rows - 1, {});
  for (int k = 0; k < thread.rows; ++k) rows_[row + k] = {thread.first + k, 0};
  return thread.rows - 1;
}

int ThreadMap::Collapse(ThreadSpan thread) {
  const Place first = Find(thread.first);
  const Place last = Find(thread.End() - 1);
  // One row for both ends means a thread that is collapsed already or has a single article.
  if (!first.found || !last.found || first.row == last.row) return 0;
  rows_[first.row] = {thread.first, thread.size};
  rows_.erase(rows_.begin() + first.row + 1, rows_.begin() + last.row + 1);
  return last.row - first.row;
}

ListMapper ThreadMap::MapRowsTo(const ThreadMap& other) const {
  return MapRowsTo(other, ListMapper::Identity(ArticleCount()));
}

ListMapper ThreadMap::MapRowsTo(const ThreadMap& other, const ListMapper& articleMapper) const {
  const ListMapper rowOfArticle = other.RowOfEachArticle();
  ListMapper rowMapper(Count());
  for (int row = 0; row < Count(); ++row) {
    int survivor = ListMapper::kGone;
    for (int old = rows_[row].first; old < rows_[row].End() && survivor < 0; ++old) {
      survivor = articleMapper.Map(old);
    }
    rowMapper.Set(row, rowOfArticle.Map(survivor));
  }
  return rowMapper;
}

ListMapper ThreadMap::RowOfEachArticle() const {
  ListMapper rowOfArticle(ArticleCount());
  for (int row = 0; row < Count(); ++row) {
    for (int article = rows_[row].first; article < rows_[row].End(); ++article) {
      rowOfArticle.Set(article, row);
    }
  }
  return rowOfArticle;
}

}  // namespace nuvel
