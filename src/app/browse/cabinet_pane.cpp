/*
 * Runs the group pane: it shows one cabinet at a time in a list browser, draws its rows and
 * carries out the commands on groups. Each cabinet has a view that holds the selection, and
 * ShownView is what the commands, the drawing and the searches work on. Choices go on to the
 * pane's host, which opens the group. The view has to exist before the browser is made, and the
 * browser has to go before the view.
 */
#include "app/browse/cabinet_pane.h"

#include <QPainter>
#include <algorithm>

#include "app/browse/view_group_dlg.h"
#include "app/compose/msg_win.h"
#include "app/frame/main_win.h"
#include "app/news_reader_app.h"
#include "core/base/format.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "online/outbox/replies.h"
#include "platform/desktop/pictures.h"
#include "platform/system/string_resources.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file_view.h"
#include "toolkit/lists/list_browser.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

constexpr int kFindTextLimit = 255;
// A group holds fewer than a million articles.
constexpr std::string_view kWidestCount = "000000";

QColor TextColorSetting() { return ToQt(GetColorSetting(SettingId::ColorsBrowserNormalColor)); }

int InitialCabinet(const GroupFileView& groups) {
  // With no groups at all, the stored choice is passed over and the full cabinet is shown.
  if (groups.IsEmpty()) return kAllGroupsCabinet;
  // The stored number becomes an index into views_, so it is forced into range: -1 gives 0, and
  // one that is too large gives the last cabinet.
  return std::clamp(GetIntSetting(SettingId::ViewInitialView), 0, kCabinetCount - 1);
}

int IconIf(bool shown) { return shown ? 0 : IconRow::kNone; }

}  // namespace

CabinetPane::CabinetPane(PaneHost& host)
    : Pane(host, "Cabinet"),
      BrowseHeaderMsgHandler(this),
      icons_{{IDB_NEW_GROUP}, {IDB_SUBSCRIBED}, {IDB_MARKED}},
      textColor_(TextColorSetting()),
      showIds_(GetIntSetting(SettingId::DebuggingShowUID)),
      settingsChanged_(WM_SETTINGS_CHANGED.Subscribe(
          [this](const SetN& changed) { SettingsChanged(changed); })) {
  const GroupFileView groups(NewsReaderApp::GetDocMgr());
  // Must come before the browser is made, because ShownView dereferences a pointer that is null
  // until this call has filled it.
  OpenView(InitialCabinet(groups));
  browser_ = new ListBrowser(this, &ShownView(), this);
  SetChildren(browser_, new HeaderWin(this, this, 1, /*clickable=*/true, /*showActiveMark=*/true));
  Header().SetColumnTitle(0, ShownView().GetCabinet().Title());
  AddGroupCommands();
}

// The list must go before the view and the painter that it uses.
CabinetPane::~CabinetPane() { delete browser_; }

// The entries without a handler use kNever as their test, so this pane takes part in those
// commands without ever carrying them out.
void CabinetPane::AddGroupCommands() {
  using Self = CabinetPane;
  AddCommands(this, {
                        {CM_VIEWITEM, &Self::ViewItem, &Self::EnableViewItem},
                        {CM_SKIPNEXTUNREAD, &Self::CmSkipNextUnread, &Self::HasRowBelow},
                        {CM_SKIPNEXTUNREADGROUP, &Self::CmSkipNextUnreadGroup, &Self::HasRowBelow},
                        {CM_MARKALLREAD, &Self::CmMarkAllRead, &Self::HasSelection},
                        {CM_MARKALLUNREAD, &Self::CmMarkAllUnread, &Self::HasSelection},
                        {CM_GROUPPROPERTIES, &Self::CmGroupProperties, &Self::HasSelection},
                        {CM_ALTENTER, &Self::CmGroupProperties, &Self::HasSelection},
                        {CM_SUBSCRIBE, &Self::CmSubscribe, &Self::EnableSubscribe},
                        {CM_DELETEGROUP, &Self::CmDeleteGroups, &Self::HasSelection},
                        {CM_NEWARTICLE, &Self::CmNewArticle},
                        {CM_MARKREAD, nullptr, kNever},
                        {CM_MARKUNREAD, nullptr, kNever},
                        {CM_VIEWNEXTUNREAD, nullptr, kNever},
                        {CM_FOLLOWUP, nullptr, kNever},
                        {CM_REPLYVIAEMAIL, nullptr, kNever},
                        {CM_FORWARDVIAEMAIL, nullptr, kNever},
                    });
}

// Makes the view on first use and then keeps it, so a cabinet shown again still has its own view.
// The number must be from 0 to kCabinetCount - 1.
void CabinetPane::OpenView(int cabinetNumber) {
  std::unique_ptr<CabinetView>& view = views_[cabinetNumber];
  // The base is private, so the conversion has to happen here. Inside make_unique it would not be
  // accessible.
  CabinetView::Owner& owner = *this;
  if (!view) view = std::make_unique<CabinetView>(NewsReaderApp::GetDocMgr(), cabinetNumber, owner);
  // Set last: if making the view throws, the pane still names the one it had.
  shown_ = cabinetNumber;
}

void CabinetPane::ShowCabinet(int cabinetNumber) {
  if (cabinetNumber == shown_) return;
  OpenView(cabinetNumber);
  Header().SetColumnTitle(0, ShownView().GetCabinet().Title());
  // Comes after OpenView, so that the browser gets the new view. The old one stays alive in
  // views_.
  browser_->SetIterator(&ShownView());
}

void CabinetPane::SettingsChanged(const SetN& changed) {
  if (!AnyChanged(changed, {SettingId::ColorsBrowserNormalColor, SettingId::BrowserNormalFont})) {
    return;
  }
  textColor_ = TextColorSetting();
  // A new font changes the row height, and a new colour needs only the repaint below. Both are
  // done for either setting.
  browser_->Remeasure();
  browser_->viewport()->update();
}

void CabinetPane::ViewItem() {
  // `force` opens the group even when auto-open is off, and `now` moves the focus on to the
  // article list.
  if (FillEmptyGroup()) Host().GroupSelectionChanged({.force = true, .now = true});
}

bool CabinetPane::FillEmptyGroup() {
  // The policy is that of the current group, while the fetches below cover the whole selection.
  const EmptyGroupPolicy policy =
      ArticleListView(NewsReaderApp::GetDocMgr(), CurrentListId()).RetrievePolicy();
  // Only the question can end in false. The other actions let the group open at once, with or
  // without a fetch.
  if (policy.action == ViewEmptyAction::Prompt) return AskAboutEmptyGroup(policy.sampleSize);
  if (policy.action == ViewEmptyAction::AllHeaders) CmGetHeaders(HeaderFetchMode::All);
  if (policy.action == ViewEmptyAction::Sample) CmGetHeaders(HeaderFetchMode::Sample);
  return true;
}

bool CabinetPane::AskAboutEmptyGroup(int sampleCount) {
  CabinetView& view = ShownView();
  // Read before the dialog runs, so the change made afterwards is the opposite of the state that
  // the dialog was given.
  const bool subscribed = view.CurrentItem().subscribed;
  const int choice = ViewGroupDlg(this, sampleCount, subscribed).RunModal();
  if (choice == ViewGroupDlg::kSample || choice == ViewGroupDlg::kAllHeaders) {
    CmGetHeaders(choice == ViewGroupDlg::kSample ? HeaderFetchMode::Sample : HeaderFetchMode::All);
    return true;
  }
  // The current row is asked for again, because the list can change while the dialog is open, and
  // there may be no row left.
  if (choice == ViewGroupDlg::kSubscription && view.Current() >= 0) {
    view.GetCabinet().Subscribe(SetN::Of({view.Current()}), !subscribed);
  }
  return false;
}

bool CabinetPane::NextUnread(bool includeCurrent) {
  const std::optional<int> row = ShownView().NextUnread(includeCurrent);
  if (!row) {
    Desktop::Get().Beep();
    return false;
  }
  browser_->SetCurrent(*row, false);
  // Sent after the move, because the host reads the current group when it switches. A later report
  // also replaces one that still waits, so the request for the first unread article holds.
  Host().GroupSelectionChanged({.selectFirstUnread = true});
  return true;
}

void CabinetPane::CmSkipNextUnreadGroup() {
  // Must come before the move, since it marks the selected groups, and the move makes another row
  // current.
  if (GetIntSetting(SettingId::BrowserSkipGroupMarksRead)) CmMarkAllRead();
  NextUnread(false);
}

void CabinetPane::CmNewArticle() {
  // Without a selection there is no group to read a name from, so the article starts with an empty
  // one.
  NewArticle(GetComposeWindows(), HasSelection() ? ShownView().CurrentItem().name : std::string());
}

void CabinetPane::CmGroupProperties() {
  ShownView().GetCabinet().EditProperties(ShownView().GetSelection());
}

void CabinetPane::CmDeleteGroups() {
  // Has to be a named object: it lives until the deletion is done, where a temporary would be gone
  // before it began.
  const ListBrowserHighlightKeeper keeper(*browser_);
  ShownView().DeleteSelected();
}

// Of 5 rows, the one at 3 has a row below it (4 < 5) and the one at 4 has none.
bool CabinetPane::HasRowBelow() const { return ShownView().Current() + 1 < ShownView().Count(); }

void CabinetPane::EnableSubscribe(CommandState& state) const {
  state.enabled = HasSelection();
  state.checked = ShownView().CurrentItem().subscribed;
}

void CabinetPane::EnableViewItem(CommandState& state) const {
  state.enabled = HasSelection();
  state.text = LoadResString(IDS_VIEW_SELECTED_GROUP);
}

bool CabinetPane::DoFind(bool fromStart, std::string_view text) {
  const std::optional<int> row = ShownView().FindText(fromStart, text);
  // When nothing matches, the current row stays where it was.
  if (row) browser_->SetCurrent(*row, true);
  return row.has_value();
}

Pane::FindStrings CabinetPane::GetFindStrings() const {
  return {IDS_FIND_GROUP, IDS_NO_MORE_GROUPS, kFindTextLimit};
}

void CabinetPane::RowsChanged(CabinetView& view, ListUpdateHint hint, const UpdateArg& argument) {
  browser_->ListChanged(&view, hint, argument);
}

void CabinetPane::RowEvent(ListEvent kind, const QPoint& point) {
  // Everything below works on the current group, so clicks and keys in a list without a selection
  // are ignored.
  if (!HasSelection()) return;
  if (kind == ListEvent::LeftDoubleClick || kind == ListEvent::Enter) {
    ViewItem();
  } else if (kind == ListEvent::RightDown) {
    // The focus moves before the menu opens, so that tests which ask for the active pane, as those
    // of the cabinet commands do, find this one.
    Host().FocusPane(*this);
    GetNewsReaderMainWin()->TrackPopup(IDM_GROUP_POPUP, browser_->ToScreen(point));
  }
}

void CabinetPane::DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
                          const QRect& /*paintRect*/) {
  const CabinetItem item = ShownView().GetCabinet().GetItem(row);
  painter.setPen(state.IsHighlighted() ? HighlightTextColor() : textColor_);
  QRect cell = rowRect.adjusted(kColumnMargin, 0, 0, 0);
  icons_.Draw(painter, cell.topLeft(), cell.height(),
              {IconIf(item.isNew), IconIf(item.subscribed), IconIf(item.hasMarked)});

  // The full width of the icons is skipped even when some are not shown, which keeps the counts of
  // all rows in line.
  cell.setLeft(cell.left() + icons_.Width());
  // The width is that of the widest count, not of this one, so that right alignment puts the units
  // under each other.
  const QRect countCell(cell.topLeft(), QSize(TextWidth(kWidestCount) + 1, cell.height()));
  if (item.unread > 0) {
    DrawText(painter, countCell, std::to_string(item.unread), RowFont::Normal, Qt::AlignRight);
  }
  // QRect::right() is the last pixel inside. A count cell at 60 that is 43 wide ends at 102, so
  // with an average character of 7 the name starts at 110.
  cell.setLeft(countCell.right() + 1 + AverageCharWidth());
  DrawText(painter, cell, RowText(row, item.name));
}

std::string CabinetPane::RowText(int row, const std::string& name) const {
  if (!showIds_) return name;
  // The name is cut at 400 characters, and the number is padded to 8 hexadecimal digits: 0x1a2b is
  // shown as 00001a2b.
  return FormatString("%.400s %08lx", name, ShownView().GetCabinet().ItemDocId(row).name1);
}

void CabinetPane::AdjustRowHeight(int& rowHeight, int normalHeight, int /*boldHeight*/) {
  // Text of 13 pixels beside icons of 16 gives rows of 16, so neither is clipped.
  rowHeight = std::max(normalHeight, icons_.Height());
}

}  // namespace nuvel
