/*
 * Connects the three panes of a browse window: a choice among the groups decides what the article
 * list shows, and a choice in that list decides what the article pane shows. The panes report
 * choices here, and these are carried out at once or noted in pendingGroup_ and articlePending_
 * until IdleAction runs. The auto-open setting decides whether a mere selection has this effect,
 * while explicit requests to open something go through without it.
 */
#include "app/browse/browse_win_client.h"

#include "app/browse/article_list_pane.h"
#include "app/browse/article_pane.h"
#include "app/browse/cabinet_pane.h"
#include "core/settings/settings.h"
#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

bool AutoOpens() { return GetIntSetting(SettingId::ViewAutoOpenMode) != 0; }

}  // namespace

BrowseWinClient::BrowseWinClient(QWidget* parent, CaptionSink setCaption)
    : PaneArea(parent),
      setCaption_(std::move(setCaption)),
      groups_(new CabinetPane(*this)),
      articleList_(new ArticleListPane(*this)),
      article_(new ArticlePane(*this)) {
  SetPanes({groups_, articleList_, article_});
  AddCabinetCommand(CM_SHOWALLGROUPS, kAllGroupsCabinet);
  AddCabinetCommand(CM_SHOWSUBSCRIBEDGROUPS, kSubscribedCabinet);
  AddCabinetCommand(CM_SHOWNEWGROUPS, kNewGroupsCabinet);
  AddCommands(groups_, {{CM_MARKALLGROUPSREAD, &CabinetPane::CmMarkAllGroupsRead,
                         &CabinetPane::HasSelection}});
  AddArticleOption(CM_WORDWRAP, &ArticlePane::IsWordWrap, &ArticlePane::SetWordWrap);
  AddArticleOption(CM_FIXEDPITCHFONT, &ArticlePane::IsFixedFont, &ArticlePane::SetFixedFont);
  AddArticleOption(CM_SHOWHEADERFIELDS, &ArticlePane::IsShowHeader, &ArticlePane::SetShowHeader);
  // A group whose files cannot be opened must not keep the window from opening.
  RunGuarded([this] { SwitchGroup(false); });
}

void BrowseWinClient::AddCabinetCommand(int command, int cabinetNumber) {
  const auto show = [=](CabinetPane& pane) { pane.ShowCabinet(cabinetNumber); };
  // The state is worked out anew at each query, so the check mark follows the cabinet even when a
  // click on the column header has changed it.
  const auto enable = [=, this](CabinetPane& pane, CommandState& state) {
    state.enabled = ActiveKind() == PaneKind::Groups;
    state.checked = pane.ShownCabinet() == cabinetNumber;
  };
  AddCommands(groups_, {{command, show, enable}});
}

void BrowseWinClient::AddArticleOption(int command, bool (ArticlePane::*get)() const,
                                       void (ArticlePane::*set)(bool)) {
  const auto toggle = [=](ArticlePane& pane) { (pane.*set)(!(pane.*get)()); };
  const auto check = [=](ArticlePane& pane, CommandState& state) { state.checked = (pane.*get)(); };
  AddCommands(article_, {{command, toggle, check}});
}

void BrowseWinClient::GroupSelectionChanged(GroupSwitch how) {
  // A forced switch ignores the auto-open setting. Without force and with auto-open off, no group
  // is opened, though `now` still moves the focus below.
  if (how.force || (how.now && AutoOpens())) {
    SwitchGroup(how.selectFirstUnread);
  } else if (AutoOpens()) {
    // A later report replaces the one that waits, so running quickly over several groups opens
    // just the last.
    pendingGroup_ = how;
    RequestIdle();
  }
  if (how.now) FocusArticleList();
}

bool BrowseWinClient::OpenNextUnreadGroup(bool stay) {
  const bool found = groups_->NextUnread(false);
  // False is also the answer when a group was found but the user is to stay among the groups. The
  // selection has moved by then.
  if (!found || !(stay || GetIntSetting(SettingId::BrowserNextStaysInPane))) {
    FocusGroups();
    return false;
  }
  // Done directly, so the group opens even with auto-open off. It also clears the switch that
  // NextUnread may have left waiting.
  SwitchGroup(true);
  ArticleSelectionChanged(true);
  return true;
}

// The list also reports here when it has been emptied because its group is gone.
void BrowseWinClient::ArticleSelectionChanged(bool now) {
  // A group switch still waiting would replace the list in which this choice was made.
  pendingGroup_.reset();
  UpdateCaption();
  if (!AutoOpens()) return;
  if (now) {
    ShowCurrentArticle();
  } else {
    articlePending_ = true;
    RequestIdle();
  }
}

void BrowseWinClient::ShowArticle(const DocIdRange& range) {
  // Both waiting changes are dropped, or the next idle call could replace the article that was
  // asked for.
  pendingGroup_.reset();
  articlePending_ = false;
  article_->ShowArticle(range.first);
  FocusPane(*article_);
}

void BrowseWinClient::SelectArticle(const DocId& article, int index) {
  if (AutoOpens()) articleList_->SelectArticle(article, index);
}

void BrowseWinClient::ThreadCommandFromArticle(ThreadCommand command, const DocId& article,
                                               int index) {
  articleList_->ThreadCommandFromArticle(command, article, index);
}

void BrowseWinClient::IdleAction() {
  // The group goes first, because the article is then taken from the range that is current in the
  // new list.
  if (pendingGroup_) SwitchGroup(pendingGroup_->selectFirstUnread);
  if (articlePending_) ShowCurrentArticle();
}

bool BrowseWinClient::CanClose() {
  // Asks the panes in turn and stops at the first that refuses, so the later ones are not asked.
  return groups_->CanClose() && articleList_->CanClose() && article_->CanClose();
}

void BrowseWinClient::SwitchGroup(bool selectFirstUnread) {
  // Cleared before the group is opened, so that a failure there is not repeated at the next idle
  // call.
  pendingGroup_.reset();
  articleList_->ShowGroup(groups_->CurrentListId(), selectFirstUnread);
  UpdateCaption();
}

void BrowseWinClient::ShowCurrentArticle() {
  articlePending_ = false;
  article_->FollowRange(articleList_->CurrentRange());
}

void BrowseWinClient::UpdateCaption() {
  const std::string name = articleList_->GroupName();
  setCaption_(name.empty() ? "No Groups" : name);
}

}  // namespace nuvel
