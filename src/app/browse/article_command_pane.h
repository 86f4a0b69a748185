#pragma once

#include "app/browse/pane.h"
#include "store/articles/article_list_view.h"
#include "toolkit/lists/header_win.h"

class QKeyEvent;

namespace nuvel {

// The thread command of the keys "+" and "-"; with Shift, those of the keypad mean all threads.
std::optional<ThreadCommand> ThreadCommandOfKey(const QKeyEvent& event);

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

  ArticleList& List() const { return ListView().List(); }
  ArticleItem CurrentItem() const;
  bool ShowsNewsgroup() const { return ViewShowsNewsgroup(ListView()); }
  bool HasArticles() const { return List().Count() > 0; }
  // Whether viewing an article without a body fetches it.
  static bool RetrievesOnView();
  static bool MarksOnView();

  void RetrieveBodies();
  void ToggleMarked();
  void DeleteArticles();
  void LaunchBinaries();
  void LaunchSavedBinaries();
  void MarkAllRead() { List().MarkAllRead(true); }
  void MarkAllUnread() { List().MarkAllRead(false); }

 private:
  void CmGetHeaders(HeaderFetchMode mode) override { List().GetGroupHeaders(mode); }
  bool CanGetHeaders() const override { return ShowsNewsgroup(); }
  void ColumnClicked(int) override {}

  // Keeps the list open behind a dialog, during which the pane may go on to another.
  ArticleListView HoldList() const;
  void SkipToNextUnread();
  void ViewNextUnread();
  void SkipToNextGroup();
  void SkipAfterMarking();
  void ToggleWatch();
  void ToggleIgnore();
  void ToggleKeep();
  void SaveBinaries();
  void ManualSaveBinary();
  void DeleteBinaries();
  void SaveAs();
  void Print();
  void NewArticle();
  void FollowUp();
  void Reply();
  void Forward();
  bool CanForward() const { return CurrentItem().bodyState == BodyState::Stored; }
  void GroupProperties() { HoldList().List().GroupProperties(); }
};

}  // namespace nuvel
