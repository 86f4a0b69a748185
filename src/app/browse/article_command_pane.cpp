/*
 * Carries out the commands that work on selected articles, for panes that say through virtual
 * functions which articles those are. The constructor fills the command table; thread keys caught
 * by the event filter go through Execute as well. Toggles read the current item and apply the
 * opposite state to the selection, while answers go to the first article of the current span. Work
 * that may open a dialog mostly runs on a list held by HoldList, so that the list stays open if
 * the pane turns to another.
 */
#include "app/browse/article_command_pane.h"

#include <QKeyEvent>

#include "app/compose/msg_win.h"
#include "app/dialogs/save_attachment_dlg.h"
#include "app/frame/main_win.h"
#include "app/news_reader_app.h"
#include "app/print/print_articles.h"
#include "app/print/save_articles.h"
#include "core/settings/settings.h"
#include "online/attachments/binaries.h"
#include "online/outbox/replies.h"
#include "online/tasks/task_mgr.h"

namespace nuvel {
namespace {

// What viewing an article without a body does while offline.
enum class AutoView { Retrieve, Mark, Nothing };

// The stored number is taken as the enumerator itself, 0 for Retrieve, 1 for Mark and 2 for
// Nothing, so the order of AutoView must not change.
AutoView AutoViewSetting() { return AutoView{GetIntSetting(SettingId::OnlineAutoView)}; }

// With Shift, the keypad's "+" and "-" mean all threads.
std::optional<CommandId> ThreadCommandOfKey(const QKeyEvent& event) {
  // Combinations with Ctrl or Alt are left to whoever else handles them.
  if (event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
  // Both flags must be set. Shift and "+" on the main keyboard, where many layouts need Shift for
  // that sign, thus expands one thread, not all.
  const bool all = event.modifiers().testFlags(Qt::KeypadModifier | Qt::ShiftModifier);
  if (event.key() == Qt::Key_Plus) return all ? CM_EXPANDALLTHREADS : CM_EXPANDTHREAD;
  if (event.key() != Qt::Key_Minus) return std::nullopt;
  return all ? CM_COLLAPSEALLTHREADS : CM_COLLAPSETHREAD;
}

}  // namespace

ArticleCommandPane::ArticleCommandPane(PaneHost& host, const char* name)
    : Pane(host, name), BrowseHeaderMsgHandler(this) {
  using P = ArticleCommandPane;
  using enum ThreadCommand;
  // The table just names the functions. Pure virtual ones such as HasSelection must not be called
  // from this constructor, but through these pointers they later reach the derived pane.
  AddCommands(this, {
                        {CM_SKIPNEXTUNREAD, &P::CmSkipNextUnread, &P::ShowsNewsgroup},
                        {CM_VIEWNEXTUNREAD, &P::CmViewNextUnread, &P::CanViewNextUnread},
                        {CM_SKIPNEXTUNREADGROUP, &P::CmSkipNextUnreadGroup, &P::ShowsNewsgroup},
                        {CM_EXPANDTHREAD, &P::RunOnThreads<Expand>, &P::HasSelection},
                        {CM_EXPANDALLTHREADS, &P::RunOnThreads<ExpandAll>, &P::HasSelection},
                        {CM_COLLAPSETHREAD, &P::RunOnThreads<Collapse>, &P::HasSelection},
                        {CM_COLLAPSEALLTHREADS, &P::RunOnThreads<CollapseAll>, &P::HasSelection},
                        {CM_MARKREAD, &P::CmMarkRead, &P::HasArticles},
                        {CM_WATCHTHREAD, &P::ToggleWatch, &P::HasSelection},
                        {CM_IGNORETHREAD, &P::ToggleIgnore, &P::HasSelection},
                        {CM_KEEPARTICLE, &P::ToggleKeep, &P::HasSelection},
                        {CM_DELETEARTICLE, &P::DeleteArticles, &P::HasSelection},
                        {CM_LAUNCHBINARIES, &P::LaunchBinaries, &P::HasSelection},
                        {CM_SAVEBINARIES, &P::SaveBinaries, &P::HasSelection},
                        {CM_MANUALSAVEBINARY, &P::ManualSaveBinary, &P::HasSelection},
                        {CM_DELETEBINARIES, &P::DeleteBinaries, &P::HasSelection},
                        {CM_SAVEARTICLESAS, &P::SaveAs, &P::HasSelection},
                        {CM_FILEPRINT, &P::Print, &P::HasSelection},
                        {CM_NEWARTICLE, &P::CmNewArticle},
                        {CM_FOLLOWUP, &P::CmFollowUp, &P::HasSelection},
                        {CM_REPLYVIAEMAIL, &P::CmReplyViaEmail, &P::HasSelection},
                        {CM_FORWARDVIAEMAIL, &P::CmForwardViaEmail, &P::CanForward},
                        {CM_GROUPPROPERTIES, &P::CmGroupProperties, &P::ShowsNewsgroup},
                    });
}

bool ArticleCommandPane::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (const auto command = ThreadCommandOfKey(*static_cast<QKeyEvent*>(event))) {
      // The key is used up whatever Execute does, so the watched child does not see it.
      Execute(*command);
      return true;
    }
  }
  return Pane::eventFilter(watched, event);
}

void ArticleCommandPane::ShowPopup(MenuId menu, const QPoint& screenPoint) {
  // The focus moves first, so that this pane has it while the menu is open.
  Host().FocusPane(*this);
  GetNewsReaderMainWin()->TrackPopup(menu, screenPoint);
}

ArticleItem ArticleCommandPane::CurrentItem() const {
  const ThreadSpan span = CurrentSpan();
  // The whole span is passed, so for a collapsed thread the item is taken over all its articles,
  // not just the first.
  return List().GetItem(span.first, span.End());
}

// The returned view lives to the end of the caller's full statement. That covers a dialog run with
// HoldList().List() as argument, but a reference to that list must not be kept for a later
// statement on the strength of this view.
ArticleListView ArticleCommandPane::HoldList() const {
  return {List().GetDocMgr(), List().GetDocId()};
}

bool ArticleCommandPane::RetrievesOnView() {
  // Being online outweighs the setting: even with Mark or Nothing, viewing then fetches the body.
  return AutoViewSetting() == AutoView::Retrieve || NewsReaderApp::GetTaskMgr().IsOnline();
}

// Looks at the setting alone, so a caller has to ask RetrievesOnView first, as being online takes
// precedence.
bool ArticleCommandPane::MarksOnView() { return AutoViewSetting() == AutoView::Mark; }

void ArticleCommandPane::CmSkipNextUnread() {
  if (!GoToNextUnread(false)) Host().OpenNextUnreadGroup(false);
}

void ArticleCommandPane::CmViewNextUnread() {
  if (!GoToNextUnread(true)) Host().OpenNextUnreadGroup(false);
}

void ArticleCommandPane::CmSkipNextUnreadGroup() {
  // Marking comes before the move, since afterwards List() may be the list of another group.
  if (GetIntSetting(SettingId::BrowserSkipGroupMarksRead)) CmMarkAllRead();
  Host().OpenNextUnreadGroup(true);
}

void ArticleCommandPane::SkipAfterMarking() {
  if (GetIntSetting(SettingId::BrowserMarkSkipsToNextUnread)) CmSkipNextUnread();
}

void ArticleCommandPane::RetrieveBodies() {
  HoldList().List().RetrieveBodies(SelectedFirstArticles(), true);
}

void ArticleCommandPane::ToggleMarked() {
  // The current item decides for the whole selection: if it is marked and two other selected
  // articles are not, all three end up unmarked.
  const bool mark = !CurrentItem().marked;
  List().MarkForRetrieval(SelectedArticles(), mark);
  // Read again, because the item may not have become marked. The selection moves on only after a
  // mark that took effect on an article whose item is not saved.
  const ArticleItem item = CurrentItem();
  if (mark && item.marked && !item.saved) SkipAfterMarking();
}

void ArticleCommandPane::ToggleWatch() {
  // An ignored thread becomes watched at once; only a watched one goes back to None.
  const bool watch = CurrentItem().watch != WatchState::Watched;
  List().SetThreadWatch(SelectedFirstArticles(), watch ? WatchState::Watched : WatchState::None);
}

void ArticleCommandPane::ToggleIgnore() {
  const bool ignore = CurrentItem().watch != WatchState::Ignored;
  List().SetThreadWatch(SelectedFirstArticles(), ignore ? WatchState::Ignored : WatchState::None);
  // Ignoring moves on to the next unread article if the setting says so; taking it back stays
  // where it is.
  if (ignore) SkipAfterMarking();
}

void ArticleCommandPane::ToggleKeep() {
  const bool keep = CurrentItem().keep != KeepState::Kept;
  List().SetKeep(SelectedArticles(), keep ? KeepState::Kept : KeepState::None);
}

void ArticleCommandPane::DeleteArticles() {
  HoldList().List().DeleteSelected(SelectedArticles());
  Host().ArticleSelectionChanged(true);
}

void ArticleCommandPane::TakeBinaries(const BinaryOptions& options) {
  SaveOrLaunchBinaries(NewsReaderApp::GetTaskMgr(), HoldList().List(), SelectedArticles(), options);
}

void ArticleCommandPane::SaveBinaries() { TakeBinaries({}); }

void ArticleCommandPane::LaunchBinaries() { TakeBinaries({.launch = true}); }

void ArticleCommandPane::LaunchSavedBinaries() {
  TakeBinaries({.launch = true, .savedOnly = true});
}

void ArticleCommandPane::ManualSaveBinary() {
  RunSaveAttachmentDlg(HoldList().List(), SelectedFirstArticles());
}

void ArticleCommandPane::DeleteBinaries() {
  HoldList().List().DeleteAttachmentFiles(SelectedFirstArticles());
}

void ArticleCommandPane::SaveAs() { SaveArticlesAs(HoldList(), SelectedArticles()); }

void ArticleCommandPane::Print() { PrintArticles(HoldList(), SelectedArticles()); }

void ArticleCommandPane::CmNewArticle() { PostNewArticle(GetComposeWindows(), List()); }

void ArticleCommandPane::CmFollowUp() {
  // Just one article is answered, however many are selected: the first of the current span.
  PostFollowUp(GetComposeWindows(), HoldList().List(), CurrentSpan().first);
}

void ArticleCommandPane::CmReplyViaEmail() {
  ReplyOrForward(GetComposeWindows(), HoldList().List(), CurrentSpan().first, MailAnswer::Reply);
}

void ArticleCommandPane::CmForwardViaEmail() {
  ReplyOrForward(GetComposeWindows(), HoldList().List(), CurrentSpan().first, MailAnswer::Forward);
}

}  // namespace nuvel
