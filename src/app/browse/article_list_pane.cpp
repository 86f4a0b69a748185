/*
 * Shows the articles of a group as rows under column headings and turns keys, clicks and commands
 * into moves, thread changes or the viewing of an article. view_ maps articles to rows, painter_
 * draws them and browser_ keeps the current row. Changes of the list come back through RowsChanged
 * to the browser. Row numbers shift whenever threads are expanded or collapsed, so code that
 * starts from an article looks its row up again, and a collapse makes the row it returns the
 * current one.
 */
#include "app/browse/article_list_pane.h"

#include "app/news_reader_app.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "platform/system/desktop.h"
#include "platform/system/string_resources.h"
#include "toolkit/lists/list_browser.h"

namespace nuvel {
namespace {

constexpr std::string_view kColumnsKey = "ArticleListColumns";
constexpr int kSubjectStart = 100;
constexpr int kDateStart = 700;
constexpr int kFindTextLimit = 100;

// Unavailable does not count as lacking: asking for such a body again is pointless, and ViewItem
// has a branch of its own for it.
bool LacksBody(const ArticleItem& item) {
  return item.bodyState == BodyState::HeaderOnly || item.bodyState == BodyState::Marked;
}

}  // namespace

// painter_ takes view_ and the columns, and browser_ takes view_ and painter_. Members are
// initialized in the order of their declaration, so that order has to stay as it is here.
ArticleListPane::ArticleListPane(PaneHost& host)
    : ArticleCommandPane(host, "ArticleList"),
      view_(NewsReaderApp::GetDocMgr(), *this),
      columns_(new HeaderWin(this, this, ArticleRowPainter::kColumnCount, false, true)),
      painter_(view_, *columns_),
      browser_(std::make_unique<ListBrowser>(this, &view_, &painter_)),
      settingsChanged_(WM_SETTINGS_CHANGED.Subscribe(
          [this](const SetN& changed) { SettingsChanged(changed); })) {
  browser_->setAccessibleName("Articles");
  SetUpColumns();
  SetChildren(browser_.get(), columns_);
  browser_->ScrollAlong(*columns_);
  AddListCommands();
}

// Defined here, where ListBrowser is a complete type, as the unique_ptr needs that to delete it.
ArticleListPane::~ArticleListPane() = default;

void ArticleListPane::SetUpColumns() {
  columns_->SetColumnTitle(ArticleRowPainter::kStatus, LoadResString(IDS_COLUMN_STATUS));
  columns_->SetColumnTitle(ArticleRowPainter::kSubject, LoadResString(IDS_COLUMN_SUBJECT));
  columns_->SetColumnTitle(ArticleRowPainter::kDate, LoadResString(IDS_COLUMN_DATE));
  columns_->LoadColumnPositions(kColumnsKey, {kSubjectStart, kDateStart});
  columns_->SetMinColumnWidth(ArticleRowPainter::kStatus, painter_.MinStatusWidth());
}

void ArticleListPane::AddListCommands() {
  using P = ArticleListPane;
  const auto hasMoreInThread = [](P& p) { return p.view_.HasMoreInThread(); };
  // These come on top of the commands that the base class constructor has added. The steps stop at
  // the ends: with five rows, the previous article can be had from rows 1 to 4 and the next from
  // rows 0 to 3.
  AddCommands(this,
              {
                  {CM_VIEWITEM, &P::ViewItem, &P::EnableViewItem},
                  {CM_GETSELECTEDBODIES, &P::RetrieveBodies, &P::HasSelection},
                  {CM_PREVIOUSARTICLE, [](P& p) { p.browser_->StepCurrent(false); },
                   [](P& p) { return p.view_.Current() > 0; }},
                  {CM_NEXTARTICLE, [](P& p) { p.browser_->StepCurrent(true); },
                   [](P& p) { return p.view_.Current() < p.view_.Count() - 1; }},
                  {CM_VIEWNEXTUNREADINTHREAD, [](P& p) { p.GoToNextUnreadInThread(true); },
                   hasMoreInThread},
                  {CM_SKIPNEXTUNREADINTHREAD, [](P& p) { p.GoToNextUnreadInThread(false); },
                   hasMoreInThread},
                  {CM_FOCUSUP, [](P& p) { p.Host().FocusGroups(); }},
                  {CM_MARKFORRETRIEVAL, &P::ToggleMarked, &P::HasSelection},
                  {CM_MARKUNREAD, [](P& p) { p.List().MarkSetRead(p.SelectedArticles(), false); },
                   &P::HasArticles},
                  {CM_MARKALLREAD, &P::CmMarkAllRead, &P::HasSelection},
                  {CM_MARKALLUNREAD, &P::CmMarkAllUnread, &P::HasSelection},
              });
}

void ArticleListPane::ShowGroup(const DocId& list, bool selectFirstUnread) {
  // Showing the same group again keeps the current row, unless the first unread article is asked
  // for.
  if (list == view_.GetDocId() && !selectFirstUnread) return;
  view_.ShowList(list);
  // Set after ShowList, so that the browser takes up the rows of the new list. If nothing is
  // unread, GoToRow below gets no row and moves nothing.
  browser_->SetIterator(&view_);
  if (selectFirstUnread) GoToRow(view_.FindNextUnreadRow(true), false);
}

std::string ArticleListPane::GroupName() const {
  return ShowsNewsgroup() ? List().GroupName() : std::string();
}

ThreadSpan ArticleListPane::CurrentSpan() const {
  const ThreadFilterItem row = view_.CurrentRow();
  return {.size = row.Articles(), .first = row.first};
}

DocIdRange ArticleListPane::CurrentRange() const {
  const ThreadSpan span = CurrentSpan();
  return {List().ArticleDocId(span.first), span.size};
}

bool ArticleListPane::SelectRowOf(const DocId& article, int index) {
  const std::optional<int> row = view_.RowOf(index);
  // The index alone is not enough: article 7 of another group may well have a row with that index
  // here, so the article's list must be the one shown.
  if (!row || ArticleListDocIdOf(article) != view_.GetDocId()) return false;
  browser_->SetCurrent(*row, false);
  return true;
}

void ArticleListPane::SelectArticle(const DocId& article, int index) {
  SelectRowOf(article, index);
}

void ArticleListPane::ThreadCommandFromArticle(ThreadCommand command, const DocId& article,
                                               int index) {
  if (!SelectRowOf(article, index)) return;
  RunThreadCommand(command);
  // The command may have moved the article to another row, so the row is looked up anew. The first
  // call has made it current, which is what Expand and Collapse go by.
  SelectRowOf(article, index);
}

void ArticleListPane::RunThreadCommand(ThreadCommand command) {
  if (command == ThreadCommand::Expand) {
    view_.ExpandRow(view_.Current());
  } else if (command == ThreadCommand::Collapse) {
    // CollapseRow returns the row to go to, because the row that was current may have vanished
    // into its thread.
    browser_->SetCurrent(view_.CollapseRow(view_.Current()), false);
  } else {
    // Just ExpandAll and CollapseAll get here, and the comparison gives false for the first and
    // true for the second. So many rows can come or go above the current one that it has to be
    // brought back into view.
    view_.SetAllCollapsed(command == ThreadCommand::CollapseAll);
    browser_->KeepInView();
  }
}

// Without a row nothing changes and the result is false, which lets callers go on to another group
// or beep.
bool ArticleListPane::GoToRow(std::optional<int> row, bool view) {
  if (!row) return false;
  browser_->SetCurrent(*row, !view);
  if (view) ViewItem();
  return true;
}

bool ArticleListPane::GoToNextUnread(bool view) {
  return GoToRow(view_.FindNextUnreadRow(false), view);
}

void ArticleListPane::GoToNextUnreadInThread(bool view) {
  // Unlike the search through the whole list, this one ends at the thread: it beeps instead of
  // going on to another group.
  if (!GoToRow(view_.FindNextUnreadInThread(), view)) Desktop::Get().Beep();
}

void ArticleListPane::ViewItem() {
  // Asked once, so that the steps before and after the request for the body go by the same answer.
  const bool retrieves = RetrievesOnView();
  // No body and nothing saved: when bodies are not fetched on view, the article is at most marked,
  // or unmarked if it was marked already, and nothing opens. Otherwise the body is requested
  // first.
  if (const ArticleItem item = CurrentItem(); LacksBody(item) && !item.saved) {
    if (!retrieves) {
      if (MarksOnView()) ToggleMarked();
      return;
    }
    RetrieveBodies();
  }
  // Read again, since the request may have changed the state. A saved item is launched if the
  // setting says so, an unavailable one is just marked read, and the rest is shown. While online,
  // a header without a body thus opens even if the body has not arrived yet.
  const ArticleItem item = CurrentItem();
  if (item.saved && GetIntSetting(SettingId::BrowserViewLaunchesBinary)) {
    LaunchSavedBinaries();
  } else if (item.bodyState == BodyState::Unavailable) {
    List().MarkRead(CurrentSpan().first, true);
  } else if (retrieves || !LacksBody(item)) {
    Host().ShowArticle(CurrentRange());
  }
}

void ArticleListPane::EnableViewItem(CommandState& state) const {
  state.enabled = HasSelection();
  state.text = LoadResString(IDS_VIEW_SELECTED_ARTICLE);
}

void ArticleListPane::DeleteArticles() {
  // Has to live until the deletion is done, so it is a named local and not a temporary.
  const ListBrowserHighlightKeeper keeper(*browser_);
  ArticleCommandPane::DeleteArticles();
}

bool ArticleListPane::DoFind(bool fromStart, std::string_view text) {
  // A hit becomes the current row but is not opened.
  return GoToRow(view_.FindText(text, fromStart), false);
}

Pane::FindStrings ArticleListPane::GetFindStrings() const {
  return {IDS_FIND_ARTICLE, IDS_NO_MORE_ARTICLES, kFindTextLimit};
}

void ArticleListPane::RowsChanged(ListUpdateHint hint, const UpdateArg& argument) {
  browser_->ListChanged(&view_, hint, argument);
}

// True means that an icon has used up the click. A double click on an icon that reacts therefore
// does not open the article as well, while one elsewhere in the row does.
bool ArticleListPane::RowEvent(ListEvent kind, int row, const QPoint& point) {
  if (kind == ListEvent::LeftDown) return IconClick(row, point.x(), false);
  if (kind == ListEvent::LeftDoubleClick && IconClick(row, point.x(), true)) return true;
  if (kind == ListEvent::LeftDoubleClick || kind == ListEvent::Enter) ViewItem();
  if (kind == ListEvent::RightDown && HasSelection()) {
    ShowPopup(IDM_ARTICLE_LIST_POPUP, browser_->ToScreen(point));
  }
  return false;
}

bool ArticleListPane::IconClick(int row, int x, bool doubleClick) {
  using IconGroup = ArticleRowPainter::IconGroup;
  const std::optional<IconGroup> group = painter_.IconGroupAt(x);
  // A single click on this icon falls through to the next test and counts as a click on the row.
  if (group == IconGroup::Body && doubleClick && view_.RowItem(row).saved) {
    LaunchBinaries();
    return true;
  }
  // An empty group, for a click beside the icons, differs from Thread too and ends here.
  if (group != IconGroup::Thread) return false;
  // A collapsed thread is expanded; an expanded one is collapsed from its first article only. On
  // its other articles nothing happens, yet the click counts as used.
  if (view_.Row(row).IsCollapsedThread()) {
    view_.ExpandRow(row);
  } else if (view_.RowItem(row).threadPosition == ThreadPosition::First) {
    browser_->SetCurrent(view_.CollapseRow(row), false);
  }
  return true;
}

void ArticleListPane::ColumnsChanged() {
  browser_->ColumnsChanged();
  columns_->SaveColumnPositions(kColumnsKey);
}

// Schedules a repaint alone; the rows are not measured again as they are after a change of
// settings.
void ArticleListPane::OnWinIniChange(std::string_view) { browser_->viewport()->update(); }

void ArticleListPane::SettingsChanged(const SetN& changed) {
  using enum SettingId;
  // Just these settings bear on the rows: dates, indentation, colors and fonts. Others return
  // early and spare the measuring.
  if (!AnyChanged(changed,
                  {TimeZoneMinutesFromGMT, TimeZoneObserveDST, BrowserFollowUpIndent,
                   BrowserMaxNestLevel, ColorsBrowserNormalColor, ColorsBrowserUnreadColor,
                   ColorsBrowserSelectedUnreadColor, BrowserNormalFont, BrowserBoldFont})) {
    return;
  }
  browser_->Remeasure();
  // A new font can change the width that the status column needs, so the minimum from SetUpColumns
  // is worked out again.
  columns_->SetMinColumnWidth(ArticleRowPainter::kStatus, painter_.MinStatusWidth());
}

bool ArticleListPane::CanClose() {
  // Closing is not refused here, but the view is flushed before it goes ahead.
  view_.Flush();
  return true;
}

}  // namespace nuvel
