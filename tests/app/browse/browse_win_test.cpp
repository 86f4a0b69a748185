/*
 * Tests the newsgroup window as a whole: how its three panes share focus, space and selection, how
 * groups are skipped, found, subscribed and deleted, and what a restart brings back. Each test
 * starts on a group list of four groups, two of them with unread articles, and acts through keys,
 * commands, clicks and dialogs. The caption of the active window serves as evidence of which group
 * its panes have opened, while the current group is read from the group pane. The two differ when
 * the panes do not follow the selection.
 */
#include "app/browse/browse_win.h"

#include <gmock/gmock.h>

#include <QTabBar>

#include "app/browse/article_list_pane.h"
#include "app/browse/article_pane.h"
#include "app/browse/browse_win_client.h"
#include "app/browse/browser_layout_dlg.h"
#include "app/browse/cabinet_pane.h"
#include "app/browse/layout_buttons.h"
#include "app/browse/margin.h"
#include "app/browse/min_max_win.h"
#include "app/browse/view_group_dlg.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/app/test_app.h"
#include "support/engine/inn_server.h"
#include "support/engine/made_up_groups.h"
#include "support/engine/test_store.h"
#include "support/widgets/dialog_user.h"
#include "support/widgets/mouse.h"
#include "toolkit/dialogs/find_dlg.h"
#include "toolkit/lists/list_browser.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum PaneKind;

// Opens on all groups: "a.empty", "b.two" and "c.<b>&[*]" with unread articles, and "d.empty".
class BrowseTest : public testing::Test {
 protected:
  // Contains what Qt would take for markup, a mnemonic and, with [*], the modified marker of a
  // window title. The caption must show it unchanged.
  static constexpr char kOddName[] = "c.<b>&[*]";

  BrowseTest() {
    AddGroups(Docs(), {"a.empty", "b.two", kOddName, "d.empty"});
    AddUnreadArticles(Docs(), "b.two", 2);
    AddUnreadArticles(Docs(), kOddName, 1);
    app.Settle();
  }

  static DocMgr& Docs() { return NewsReaderApp::GetDocMgr(); }
  BrowseWinClient& Client() { return *app.Find<BrowseWinClient>(); }
  CabinetPane& GroupPane() { return *app.Find<CabinetPane>(); }
  ArticleListPane& ListPane() { return *app.Find<ArticleListPane>(); }
  ListBrowser& GroupList() { return *app.Find<ListBrowser>(); }
  std::string Caption() { return app.ActiveChild()->Caption(); }
  std::string CurrentGroup() { return GroupPane().ShownView().CurrentItem().name; }

  // The pane that has the focus is the active one, and the only one marked so.
  void ExpectFocusIn(PaneKind kind) {
    // Three things have to agree here: the kind the client records, the widget that has the
    // keyboard focus, and the one header drawn as active.
    EXPECT_EQ(Client().ActiveKind(), kind);
    EXPECT_TRUE(Client().PaneOf(kind).hasFocus());
    // Arrangement 0 serves only to go through the panes; their order does not matter.
    for (const PaneKind each : ArrangementOf(0)) {
      EXPECT_EQ(Client().PaneOf(each).Header().IsActive(), each == kind);
    }
  }

  void ClickGroup(int row, Qt::KeyboardModifiers modifiers = {}) {
    ClickMouse(GroupList().viewport(), GroupList().RowRect(row).center(), modifiers);
    app.Settle();
  }

  void ChooseLayout(int layout, int arrangement) {
    DriveDialog([&] { app.Command(CM_WINDOWLAYOUT); },
                [&](DialogUser& user) {
                  auto* layouts = user.Item<LayoutButtons>(BrowserLayoutDlg::kLayouts);
                  auto* arrangements = user.Item<LayoutButtons>(BrowserLayoutDlg::kArrangements);
                  user.ClickAt(arrangements, arrangements->ButtonRect(arrangement).center());
                  user.ClickAt(layouts, layouts->ButtonRect(0).center());
                  // Goes back from button 0, and the first step wraps round to the last one. After
                  // kLayoutCount - layout steps the wanted button is reached, so this tries the
                  // arrow keys and the wrap as well as the clicks.
                  for (int at = kLayoutCount; at > layout; --at) user.Press(Qt::Key_Left);
                  user.Press(Qt::Key_Return);
                });
  }

  void ViewEmptyGroup(int button) {
    // Return on a group without articles opens a question, so the key press has to run inside
    // DriveDialog, which answers it with the given button.
    DriveDialog([&] { app.Press(Qt::Key_Return); }, [&](DialogUser& user) { user.Click(button); });
    app.Settle();
  }

  TestApp app;
};

TEST_F(BrowseTest, TheOtherPanesFollowTheSelectionOnlyWithAutoOpenMode) {
  EXPECT_EQ(Caption(), "a.empty");
  app.Press(Qt::Key_Down);
  EXPECT_EQ(Caption(), "b.two");
  EXPECT_TRUE(app.Find<ArticlePane>()->ShownArticle().IsValid());
  ExpectFocusIn(Groups);

  SetIntSetting(SettingId::ViewAutoOpenMode, 0);
  app.Press(Qt::Key_Down);
  // The selection has moved on, but the caption keeps the opened group until Return opens the
  // current one, which also moves the focus to its articles.
  EXPECT_EQ(Caption(), "b.two");
  app.Press(Qt::Key_Return);
  EXPECT_EQ(Caption(), kOddName);
  ExpectFocusIn(ArticleList);
}

TEST_F(BrowseTest, TabWalksThePlacesOfTheArrangement) {
  ChooseLayout(4, 2);
  EXPECT_EQ(ListPane().x(), 0);
  EXPECT_EQ(ListPane().height(), Client().height());
  // From the groups, Tab goes to the article, wraps round to the article list in the first place
  // and comes back. The order is that of the places on screen, not a fixed order of kinds.
  for (const PaneKind next : {Article, ArticleList, Groups}) {
    app.Press(Qt::Key_Tab);
    ExpectFocusIn(next);
  }
  app.Press(Qt::Key_Backtab, Qt::ShiftModifier);
  ExpectFocusIn(ArticleList);
  EXPECT_EQ(app.StateOf(CM_FOCUSARTICLELIST).checked, true);
  // Choosing a cabinet needs the focus in the group pane, while marking all groups read works from
  // any of these panes.
  EXPECT_FALSE(app.StateOf(CM_SHOWALLGROUPS).enabled);
  EXPECT_TRUE(app.StateOf(CM_MARKALLGROUPSREAD).enabled);
}

TEST_F(BrowseTest, AZoomedWindowShowsOnlyTheActivePane) {
  auto* tabs = app.Find<QTabBar>();
  EXPECT_FALSE(tabs->isVisible());
  // The pane's own button zooms it without the pane having had the focus before.
  auto* button = dynamic_cast<MinMaxWin*>(ListPane().findChild<QAbstractButton*>());
  ClickMouse(button, button->rect().center());
  EXPECT_EQ(ListPane().width(), Client().width());
  EXPECT_FALSE(GroupPane().isVisible());
  EXPECT_EQ(app.StateOf(CM_ZOOMPANE).checked, true);

  ClickMouse(tabs, tabs->tabRect(0).center());
  // A tab switches the active pane and keeps the zoom, so the article list disappears and the
  // groups take its place.
  ExpectFocusIn(Groups);
  EXPECT_FALSE(ListPane().isVisible());
  app.Press(Qt::Key_B);
  ExpectFocusIn(Article);
  EXPECT_EQ(tabs->currentIndex(), 2);

  app.Press(Qt::Key_Z);
  ExpectFocusIn(Article);
  EXPECT_TRUE(GroupPane().isVisible());
}

TEST_F(BrowseTest, ADraggedSplitterIsRememberedPerLayoutAndSavedAsTheDefault) {
  ChooseLayout(1, 0);
  auto* bar = app.Find<Margin>();
  // The drag starts 2 pixels inside the bar and ends 120 to the left of that, so the bar moves by
  // 120, whatever point it was held at.
  const int width = GroupPane().width() - 120;
  DragMouse(bar, {2, 30}, {2 - 120, 30});
  EXPECT_EQ(GroupPane().width(), width);
  ChooseLayout(3, 0);
  // Another layout still has its own even split. Going back to layout 1 before saving makes that
  // layout, with its dragged width, the default.
  EXPECT_EQ(GroupPane().width(), Client().width() / 2);
  ChooseLayout(1, 0);
  app.Command(CM_SAVEDEFAULTLAYOUT);

  app.Restart();
  EXPECT_NEAR(GroupPane().width(), width, 1);
  EXPECT_EQ(GroupPane().height(), Client().height());
}

TEST_F(BrowseTest, ThereAreOneToFiveWindows) {
  EXPECT_FALSE(app.ActiveChild()->close());
  // One window is already open, so the loop opens four more, and its fifth command meets the limit
  // and brings up the message once.
  for (int more = 0; more < BrowseWin::kMaxOpen; ++more) app.Command(CM_OPENNEWSGROUPWINDOW);
  EXPECT_THAT(app.desktop.Texts(),
              ElementsAre("Sorry.  News cannot open more than 5 Newsgroup windows at a time."));

  // Each window is asked to close, but the last one left refuses, so one of the five remains.
  for (MdiChild* window : app.Frame().MDIClient().Children()) window->close();
  app.Settle();
  ASSERT_EQ(app.Frame().MDIClient().Children().size(), 1u);
  EXPECT_FALSE(app.ActiveChild()->IsCloseEnabled());
  ExpectFocusIn(Groups);
}

TEST_F(BrowseTest, AWindowKeepsItsActivePaneWhateverIsDoneToIt) {
  MdiChild* const first = app.ActiveChild();
  app.Press(Qt::Key_A);
  app.Command(CM_OPENNEWSGROUPWINDOW);
  // Each window has its own active pane: the new one starts in the groups, and the first is still
  // in its article list when it is activated again.
  ExpectFocusIn(Groups);
  first->Activate();
  app.Settle();
  ExpectFocusIn(ArticleList);
  for (const int command : {CM_TILECHILDREN, CM_CASCADECHILDREN}) {
    app.Command(command);
    ExpectFocusIn(ArticleList);
    first->showMaximized();
    app.Settle();
    ExpectFocusIn(ArticleList);
  }
  first->showMinimized();
  first->Activate();
  app.Settle();
  ExpectFocusIn(ArticleList);
}

TEST_F(BrowseTest, TheWindowComesBackWhereItWas) {
  EXPECT_TRUE(app.ActiveChild()->isMaximized());
  app.ActiveChild()->showNormal();
  // The window starts maximized, so it is first restored; otherwise the geometry set here would
  // not be its normal one.
  app.ActiveChild()->setGeometry(20, 30, 420, 310);
  app.Restart();
  EXPECT_EQ(app.ActiveChild()->geometry(), QRect(20, 30, 420, 310));
}

TEST_F(BrowseTest, TheTitleCyclesThroughTheCabinets) {
  HeaderWin& header = GroupPane().Header();
  for (const char* title : {"Subscribed Groups", "New Groups", "All Groups"}) {
    ClickMouse(&header, header.rect().center());
    app.Settle();
    EXPECT_EQ(header.ColumnTitle(0), title);
    // No group is subscribed or new, so those two cabinets are empty. Only the round back to all
    // groups finds a first group to open.
    EXPECT_EQ(Caption(), title[0] == 'A' ? "a.empty" : "No Groups");
  }
  SetIntSetting(SettingId::ViewInitialView, 7);
  app.Restart();
  // Starts straight in an empty cabinet, where the commands that need a group must be off from the
  // beginning.
  EXPECT_EQ(app.StateOf(CM_SHOWNEWGROUPS).checked, true);
  for (const int command : {CM_VIEWITEM, CM_SUBSCRIBE, CM_EDITFIND, CM_SKIPNEXTUNREAD}) {
    EXPECT_FALSE(app.StateOf(command).enabled) << command;
  }
}

TEST_F(BrowseTest, TheCurrentRowDecidesWhetherTheSelectionIsSubscribed) {
  const GroupFileView groups(Docs());
  // Ctrl adds row 1 to row 0, which was current from the start, so both get subscribed.
  ClickGroup(1, Qt::ControlModifier);
  app.Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(groups.SubscribedGroups(), SetN::Of({0, 1}));
  ClickGroup(3);
  ClickGroup(1, Qt::ShiftModifier);
  // The selection is rows 1 to 3 with row 1 current. That row is subscribed, so the command
  // unsubscribes all three, although 2 and 3 never were; taking the state of row 3 would have
  // subscribed them.
  EXPECT_EQ(app.StateOf(CM_SUBSCRIBE).checked, true);
  app.Command(CM_SUBSCRIBE);
  EXPECT_EQ(groups.SubscribedGroups(), SetN::Of({0}));
}

TEST_F(BrowseTest, SkippingStaysOnAGroupOnlyWhenTheUserHasJustComeToIt) {
  ClickGroup(1);
  app.Press(Qt::Key_N);
  // The click has just brought the user to a group with unread articles, so the first N stays
  // there, and only the second goes on.
  EXPECT_EQ(CurrentGroup(), "b.two");
  app.Press(Qt::Key_N);
  EXPECT_EQ(Caption(), kOddName);
  app.Press(Qt::Key_S);
  // No later group has unread articles. S still marks this one read, then beeps instead of moving.
  EXPECT_EQ(app.desktop.beeps, 1);
  EXPECT_EQ(GroupPane().ShownView().CurrentItem().unread, 0);
}

TEST_F(BrowseTest, TheLastUnreadArticleLeadsOnToTheNextGroup) {
  ClickGroup(1);
  app.Press(Qt::Key_A);
  app.Press(Qt::Key_N);
  // The first N went to the second of the two articles. From there the next press leaves the group
  // and keeps the focus in the article list.
  app.Press(Qt::Key_N);
  EXPECT_EQ(Caption(), kOddName);
  ExpectFocusIn(ArticleList);
  app.Press(Qt::Key_N);
  // No unread article or later group is left, so the focus returns to the groups.
  ExpectFocusIn(Groups);
}

TEST_F(BrowseTest, FindStaysOpenUntilAGroupIsFound) {
  EXPECT_FALSE(app.StateOf(CM_EDITFINDNEXT).enabled);
  DriveDialog([&] { app.Command(CM_EDITFIND); },
              [&](DialogUser& user) {
                // The line break at the end presses Enter. The percent sign has to come back as
                // typed in the message, so the text must not be used as a format.
                user.Type(FindDlg::kText, "100%s\n");
                EXPECT_TRUE(user.IsOpen());
                user.Type(FindDlg::kText, "EMPTY\n");
              });
  EXPECT_THAT(app.desktop.Texts(), ElementsAre("No more groups contain \"100%s\"."));
  EXPECT_EQ(app.desktop.messages[0].caption, "Find Group");
  app.Command(CM_EDITFINDNEXT);
  EXPECT_EQ(Caption(), "d.empty");
}

TEST_F(BrowseTest, DeletingTakesTheGroupThatTheQuestionNamed) {
  ClickGroup(1);
  app.desktop.answers = {IDNO};
  app.Command(CM_DELETEGROUP);
  EXPECT_EQ(CurrentGroup(), "b.two");

  // A group whose name sorts before b.two arrives while the question is open. A row number taken
  // before the question may then mean another group, so the deletion has to hold on to the group
  // itself.
  app.desktop.whileShown = [] { AddGroups(Docs(), {"aa.intruder"}); };
  app.Command(CM_DELETEGROUP);
  EXPECT_THAT(app.desktop.Texts().back(), HasSubstr("delete group \"b.two\" and all"));
  EXPECT_EQ(GroupFileView(Docs()).GetGroupFile().FindByName("b.two"), std::nullopt);
  EXPECT_EQ(Caption(), kOddName);
  EXPECT_EQ(FileBytes("00000002.dat"), "");

  app.desktop.whileShown = {};
  app.Command(CM_SELECTALL);
  app.Command(CM_DELETEGROUP);
  // With several groups selected the question gives their number: three of the first four are
  // left, and the intruder makes it four.
  EXPECT_THAT(app.desktop.Texts().back(), HasSubstr("the 4 selected groups"));
  EXPECT_EQ(Caption(), "No Groups");
}

TEST_F(BrowseTest, ViewingAnEmptyGroupAsksWhatToDo) {
  ViewEmptyGroup(ViewGroupDlg::kSubscription);
  EXPECT_TRUE(GroupPane().ShownView().CurrentItem().subscribed);
  ViewEmptyGroup(IDCANCEL);
  ExpectFocusIn(Groups);

  InnServer server({"a.empty"});
  server.UseInSettings();
  // Offers more articles than the sample takes: 60 on the server, 50 unread in the group
  // afterwards.
  server.FeedThreads("a.empty", 60);
  ViewEmptyGroup(ViewGroupDlg::kSample);
  ASSERT_TRUE(app.FinishTasks());
  ExpectFocusIn(ArticleList);
  EXPECT_EQ(GroupPane().ShownView().CurrentItem().unread, 50);
  EXPECT_THAT(app.desktop.Texts(), IsEmpty());
}

TEST_F(BrowseTest, UnreadCountsOfSixDigitsAreDrawnWhole) {
  GroupFileView groups(Docs());
  const auto rowImage = [&](int count) {
    groups.GetGroupFile().SetUnreadCount(0, count);
    return GroupList().viewport()->grab(GroupList().RowRect(0)).toImage();
  };
  // The two numbers differ in their last digit alone. If the column cut it off, both pictures
  // would be the same.
  EXPECT_NE(rowImage(100'000), rowImage(100'009));
  EXPECT_NE(rowImage(400'000), rowImage(400'001));
}

}  // namespace
}  // namespace nuvel
