#pragma once

#include <memory>

#include "app/browse/article_command_pane.h"
#include "app/browse/article_list_win_view.h"
#include "app/browse/article_row_painter.h"
#include "core/time/win_change.h"
#include "platform/system/notice.h"

namespace nuvel {

class ListBrowser;

// The pane that lists the threads and articles of one group.
class ArticleListPane : public ArticleCommandPane,
                        private ArticleListWinView::Owner,
                        private WinChange {
 public:
  explicit ArticleListPane(PaneHost& host);
  ~ArticleListPane() override;

  // Without `selectFirstUnread`, the group that is shown already stays as it is.
  void ShowGroup(const DocId& list, bool selectFirstUnread);
  // Empty while no group is shown.
  std::string GroupName() const;
  // The articles of the current row. In an empty list the first is no valid article.
  DocIdRange CurrentRange() const;
  // Both do nothing for an article of another list.
  void SelectArticle(const DocId& article, int index);
  void ThreadCommandFromArticle(ThreadCommand command, const DocId& article, int index);

  const ArticleListWinView& Rows() const { return view_; }
  ListBrowser& Browser() const { return *browser_; }

  bool CanClose() override;

 private:
  const ArticleListView& ListView() const override { return view_; }
  ThreadSpan CurrentSpan() const override;
  bool HasSelection() const override { return view_.HasSelection(); }
  SetN SelectedArticles() const override { return view_.SelectedArticles(); }
  SetN SelectedFirstArticles() const override { return view_.SelectedFirstArticles(); }
  bool GoToNextUnread(bool view) override;
  bool CanViewNextUnread() const override { return HasSelection(); }
  void RunThreadCommand(ThreadCommand command) override;
  void DeleteArticles() override;

  bool CanFind() const override { return view_.Count() > 0; }
  bool DoFind(bool fromStart, std::string_view text) override;
  FindStrings GetFindStrings() const override;

  void RowsChanged(ListUpdateHint hint, const UpdateArg& argument) override;
  void RowSelectionChanged() override { Host().ArticleSelectionChanged(false); }
  bool RowEvent(ListEvent kind, int row, const QPoint& point) override;
  void ColumnsChanged() override;
  void OnWinIniChange(std::string_view) override;
  void SettingsChanged(const SetN& changed);

  void SetUpColumns();
  void AddListCommands();
  bool SelectRowOf(const DocId& article, int index);
  bool GoToRow(std::optional<int> row, bool view);
  void GoToNextUnreadInThread(bool view);
  void ViewItem();
  void EnableViewItem(CommandState& state) const;
  bool IconClick(int row, int x, bool doubleClick);

  ArticleListWinView view_;
  HeaderWin* columns_;
  ArticleRowPainter painter_;
  std::unique_ptr<ListBrowser> browser_;  // Goes before the view and the painter that it uses.
  Subscription settingsChanged_;
};

}  // namespace nuvel
