#include "app/browse/article_list_win_view.h"

#include <utility>

#include "app/browse/article_view.h"
#include "core/settings/settings.h"

namespace nuvel {
namespace {

bool NewThreadsStartCollapsed() { return GetIntSetting(SettingId::BrowserCollapseThreads) != 0; }

}  // namespace

ArticleListWinView::ArticleListWinView(DocMgr& docMgr, Owner& owner)
    : ArticleListView(docMgr, EmptyListDocId()), owner_(owner) {}

void ArticleListWinView::ShowList(const DocId& list) {
  Attach(list);
  List().BuildThreadMap(NewThreadsStartCollapsed(), rows_);
  Reset();
}

std::optional<int> ArticleListWinView::RowOf(std::optional<int> article) const {
  if (!article) return std::nullopt;
  const ThreadMap::Place place = rows_.Find(*article);
  return place.found ? std::optional(place.row) : std::nullopt;
}

void ArticleListWinView::ExpandRow(int row) {
  if (!Row(row).IsCollapsedThread()) return;
  const int oldCount = rows_.Count();
  const int inserted = rows_.Expand(row);
  owner_.RowsChanged(ListUpdateHint::Reindexed, ListMapper::Insertion(oldCount, row + 1, inserted));
}

int ArticleListWinView::CollapseRow(int row) {
  if (rows_.Count() == 0 || Row(row).IsCollapsedThread()) return row;
  const ThreadSpan thread = List().ThreadSize(Row(row).first);
  if (thread.size < 2) return row;
  const int threadRow = rows_.Find(thread.first).row;
  const int oldCount = rows_.Count();
  const int removed = rows_.Collapse(thread);
  owner_.RowsChanged(ListUpdateHint::Reindexed,
                     ListMapper::Removal(oldCount, threadRow + 1, removed));
  return threadRow;
}

void ArticleListWinView::SetAllCollapsed(bool collapsed) {
  ThreadMap rows;
  List().BuildThreadMap(collapsed, rows);
  const ListMapper mapper = rows_.MapRowsTo(rows);
  rows_ = std::move(rows);
  owner_.RowsChanged(ListUpdateHint::Reindexed, mapper);
}

std::optional<int> ArticleListWinView::FindNextUnreadRow(bool fromCurrent) {
  const std::optional<int> article =
      List().FindNextUnread(fromCurrent ? CurrentRow().first : CurrentRow().End());
  const std::optional<int> row = RowOf(article);
  if (row && GetIntSetting(SettingId::BrowserExpandNewThread)) {
    const ArticleItem first = List().GetItem(Row(*row).first);
    if (!first.unread && first.bodyState == BodyState::Stored) ExpandRow(*row);
  }
  return RowOf(article);
}

bool ArticleListWinView::HasMoreInThread() const {
  return !List().IsLastInThread(CurrentRow().first);
}

std::optional<int> ArticleListWinView::FindNextUnreadInThread() {
  if (!HasMoreInThread()) return std::nullopt;
  const ThreadFilterItem row = CurrentRow();
  const std::optional<int> article =
      FindUnreadInThread(List(), row.IsCollapsedThread() ? row.first : row.first + 1);
  if (article) ExpandRow(Current());
  return RowOf(article);
}

std::optional<int> ArticleListWinView::FindText(std::string_view text, bool fromStart) const {
  return RowOf(List().FindText(text, fromStart ? 0 : CurrentRow().End()));
}

void ArticleListWinView::Update(ListUpdateHint hint, int, const UpdateArg& argument) {
  if (hint == ListUpdateHint::ItemChanged) {
    owner_.RowsChanged(hint, rows_.Find(argument.index).row);
  } else if (hint == ListUpdateHint::Reindexed) {
    const ThreadMap oldRows = std::exchange(rows_, {});
    owner_.RowsChanged(
        hint, List().UpdateThreadMap(NewThreadsStartCollapsed(), rows_, *argument.mapper, oldRows));
  } else {
    owner_.RowsChanged(hint, {});
  }
}

}  // namespace nuvel
