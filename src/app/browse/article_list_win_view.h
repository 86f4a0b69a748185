#pragma once

#include "store/articles/article_list_view.h"
#include "store/articles/thread_map.h"
#include "toolkit/lists/list_iterator.h"

namespace nuvel {

// An article list as rows: one for each collapsed thread, and one for each other article.
class ArticleListWinView : public ArticleListView, public ListIterator {
 public:
  // The window that shows the rows. It hands RowsChanged on to its list browser.
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual void RowsChanged(ListUpdateHint hint, const UpdateArg& argument) = 0;
    virtual void RowSelectionChanged() = 0;
    virtual bool RowEvent(ListEvent kind, int row, const QPoint& point) = 0;
  };

  // Starts on the empty list.
  ArticleListWinView(DocMgr& docMgr, Owner& owner);

  // Row 0 becomes current. The owner is not told.
  void ShowList(const DocId& list);

  ThreadFilterItem Row(int row) const { return rows_.Get(row); }
  ThreadFilterItem CurrentRow() const { return Row(Current()); }
  ArticleItem RowItem(int row) const { return List().GetItem(Row(row).first, Row(row).End()); }
  std::optional<int> RowOf(std::optional<int> article) const;
  SetN SelectedArticles() const { return rows_.ArticlesOf(GetSelection()); }
  SetN SelectedFirstArticles() const { return rows_.FirstArticlesOf(GetSelection()); }

  void ExpandRow(int row);
  // Returns the row that stands for the thread now.
  int CollapseRow(int row);
  void SetAllCollapsed(bool collapsed);

  // These answer with a row. The first two may expand a thread to bring the article into view.
  std::optional<int> FindNextUnreadRow(bool fromCurrent);
  std::optional<int> FindNextUnreadInThread();
  std::optional<int> FindText(std::string_view text, bool fromStart) const;
  // Whether the current row's thread goes on behind that row's first article.
  bool HasMoreInThread() const;

 private:
  int GetCount() const override { return rows_.Count(); }
  void SelectionChanged() override { owner_.RowSelectionChanged(); }
  bool Event(ListEvent kind, KeyFlags, int row, const QPoint& point) override {
    return owner_.RowEvent(kind, row, point);
  }
  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

  Owner& owner_;
  ThreadMap rows_;
};

}  // namespace nuvel
