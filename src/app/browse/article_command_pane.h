#pragma once

#include "app/browse/pane.h"
#include "app/frame/menu_ids.h"
#include "store/articles/article_list_view.h"
#include "toolkit/lists/header_win.h"

namespace nuvel {

struct BinaryOptions;

// What the article list pane and the article pane have in common: the commands that work on some
// articles of a list, whether those are selected rows or the one that is being read.
class ArticleCommandPane : public Pane, public BrowseHeaderMsgHandler {
 protected:
  ArticleCommandPane(PaneHost& host, const char* name);

  virtual const ArticleListView& ListView() const = 0;
  // The article, or collapsed thread, that answers are written to and toggles go by.
  virtual ThreadSpan CurrentSpan() const = 0;
  virtual bool HasSelection() const = 0;
  virtual SetN SelectedArticles() const = 0;
  // Of a collapsed thread only the first.
  virtual SetN SelectedFirstArticles() const = 0;
  // Goes on to the next unread article of the list; false when there is none.
  virtual bool GoToNextUnread(bool view) = 0;
  virtual void RunThreadCommand(ThreadCommand command) = 0;
  virtual bool CanViewNextUnread() const { return ShowsNewsgroup(); }

  ArticleList& List() const { return ListView().List(); }
  ArticleItem CurrentItem() const;
  bool ShowsNewsgroup() const { return ViewShowsNewsgroup(ListView()); }
  bool HasArticles() const { return List().Count() > 0; }
  // Whether viewing an article without a body fetches it.
  static bool RetrievesOnView();
  static bool MarksOnView();

  // Handles the thread keys for the main child.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowPopup(MenuId menu, const QPoint& screenPoint);

  void RetrieveBodies();
  void ToggleMarked();
  virtual void DeleteArticles();
  void LaunchBinaries();
  void LaunchSavedBinaries();
  void CmMarkAllRead() { List().MarkAllRead(true); }
  void CmMarkAllUnread() { List().MarkAllRead(false); }

 private:
  void CmGetHeaders(HeaderFetchMode mode) override { List().GetGroupHeaders(mode); }
  bool CanGetHeaders() const override { return ShowsNewsgroup(); }
  void ColumnClicked(int) override {}

  // Keeps the list open behind a dialog, during which the pane may go on to another.
  ArticleListView HoldList() const;
  template <ThreadCommand kCommand>
  void RunOnThreads() {
    RunThreadCommand(kCommand);
  }
  void CmSkipNextUnread();
  void CmViewNextUnread();
  void CmSkipNextUnreadGroup();
  void SkipAfterMarking();
  void ToggleWatch();
  void ToggleIgnore();
  void ToggleKeep();
  void CmMarkRead() { List().MarkSetRead(SelectedArticles(), true); }
  void TakeBinaries(const BinaryOptions& options);
  void SaveBinaries();
  void ManualSaveBinary();
  void DeleteBinaries();
  void SaveAs();
  void Print();
  void CmNewArticle();
  void CmFollowUp();
  void CmReplyViaEmail();
  void CmForwardViaEmail();
  bool CanForward() const { return CurrentItem().bodyState == BodyState::Stored; }
  void CmGroupProperties() { HoldList().List().GroupProperties(); }
};

}  // namespace nuvel
