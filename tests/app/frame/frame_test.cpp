/*
 * Tests the main window from start to exit: splash, placement, menus, the arrangement of its child
 * windows, the log and the questions on closing. Start builds the program step by step under a
 * fake clock to stop at the splash, while the other tests use a TestApp that is already running.
 * NoteWin stands in for a window with unsaved text, because it refuses to close until its field is
 * empty. Commands and window changes may leave events waiting, so tests call Settle or
 * PumpWaitingMessages before they look at the result.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include "app/frame/log_win.h"
#include "app/frame/splash_screen.h"
#include "core/settings/settings_changed.h"
#include "core/time/zoned_time.h"
#include "online/tasks/task_mgr.h"
#include "support/app/test_app.h"
#include "support/engine/fake_clock.h"
#include "support/engine/faulty_file_system.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/dialogs/tip_bars.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Searches all widgets of the process, hidden ones included, and gives null if there is none of
// the type. A null result therefore means that the widget is gone and not merely hidden.
template <typename Widget>
Widget* FindWidget() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* found = dynamic_cast<Widget*>(widget)) return found;
  }
  return nullptr;
}

// Joins the titles in menu bar order without their shortcut marks, so one comparison covers both
// the set of menus and their order.
std::string MenuTitles(const TestApp& app) {
  QStringList titles;
  for (const QAction* title : app.Frame().menuBar()->actions()) titles << title->text().remove('&');
  return titles.join(' ').toStdString();
}

// A window with one field, which objects to closing while that holds text.
class NoteWin : public MdiChild {
 public:
  explicit NoteWin(NewsReaderMDIClient& client) : MdiChild(client, IDI_MAIL, IDM_MESSAGE) {
    SetClient(field);
    Open();
  }
  bool CanClose() override { return field->text().isEmpty(); }

  // Initialized before the constructor's body runs, so SetClient there already gets a real field.
  QLineEdit* field = new QLineEdit;
};

// The program up to its splash.
class Start : public testing::Test {
 protected:
  // The setting has to be written before the program is built, since the splash takes its time
  // from there.
  void Launch(int splashSeconds) {
    SetIntSetting(SettingId::TimingSplashTime, splashSeconds);
    FlushSettings();
    // The old program refers to the old DocMgr and has to go first. Replacing docMgr before this
    // would leave that reference dangling.
    app.reset();
    docMgr = std::make_unique<DocMgr>();
    app = std::make_unique<NewsReaderApp>(*docMgr);
    app->InitMainWindow();
  }
  static bool FrameIsShown() { return GetNewsReaderMainWin()->isVisible(); }

  Workspace workspace;
  RecordingDesktop desktop;
  FakeClock clock;
  // Declared before app, so it is destroyed after it. The workspace, desktop and clock above
  // outlive both.
  std::unique_ptr<DocMgr> docMgr;
  std::unique_ptr<NewsReaderApp> app;
};

TEST_F(Start, TheSplashEndsAfterItsTimeOrWithZeroOnlyByTheUser) {
  // With a news server entered, the frame follows the splash directly. The next test leaves this
  // out and meets a setup dialog instead.
  SetStringSetting(SettingId::ServersNewsServer, "news.example.org");
  // More than the splash will take: 90 seconds are cut to 60, so the frame is still hidden at
  // 59,000 ms and shown at 60,000.
  Launch(90);
  clock.Advance(59'000);
  EXPECT_FALSE(FrameIsShown());
  clock.Advance(1'000);
  EXPECT_TRUE(FrameIsShown());
  EXPECT_FALSE(FindWidget<SplashScreen>());

  Launch(0);
  // Zero means no time limit, so even twice the longest splash time changes nothing.
  clock.Advance(120'000);
  EXPECT_FALSE(FrameIsShown());
  QTest::keyClick(FindWidget<SplashScreen>(), Qt::Key_Space);
  PumpWaitingMessages();
  EXPECT_TRUE(FrameIsShown());
}

TEST_F(Start, TwoClicksOnTheSplashRunOneSetupAndCancellingItEndsTheProgram) {
  Launch(0);
  QWidget* splash = FindWidget<SplashScreen>();
  QTest::mouseClick(splash, Qt::LeftButton);
  // The second click comes before the first has led to a dialog, and must not start another setup.
  QTest::mouseClick(splash, Qt::RightButton);
  DriveDialog([&] { EXPECT_EQ(app->Run(), 0); },
              [](DialogUser& user) {
                // Gives anything left over from the second click its chance to open a dialog
                // before they are counted.
                PumpWaitingMessages();
                EXPECT_EQ(GetNewsReaderMainWin()->findChildren<QDialog*>().size(), 1);
                user.Click(IDCANCEL);
              });
  EXPECT_FALSE(FrameIsShown());
}

TEST(Frame, AboutStaysUntilAKey) {
  FakeClock clock;
  TestApp app;
  app.Command(CM_ABOUT);
  // Twice the longest time a splash at the start can last, to show that this one has no timer.
  clock.Advance(120'000);
  ASSERT_TRUE(FindWidget<SplashScreen>());
  QTest::keyClick(FindWidget<SplashScreen>(), Qt::Key_Escape);
  app.Settle();
  EXPECT_FALSE(FindWidget<SplashScreen>());
}

TEST(Frame, ComesBackWhereItWasUnlessThatIsOffTheScreen) {
  TestApp app;
  EXPECT_TRUE(app.Frame().isMaximized());
  const QRect place(40, 50, 700, 500);
  app.Frame().showNormal();
  app.Frame().setGeometry(place);
  app.Restart();
  EXPECT_EQ(app.Frame().geometry(), place);

  // Far to the right of the screen, as if a monitor had been removed since.
  app.Frame().move(20'000, 50);
  app.Restart();
  // The normal geometry is the place the frame has when not maximized, so the check holds in
  // either state.
  EXPECT_TRUE(app.Frame().screen()->geometry().contains(app.Frame().normalGeometry()));
}

// A frame that came up minimized would look as if it had vanished after the splash.
TEST(Frame, ClosedMinimizedItComesBackAsTheWindowItWas) {
  TestApp app;
  for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized}) {
    // The state is set before minimizing, so the frame has to remember what lay beneath the
    // minimized state.
    app.Frame().setWindowState(state);
    app.Frame().showMinimized();
    app.Restart();
    // The active flag depends on the focus and says nothing about the size, so it is masked out.
    EXPECT_EQ(app.Frame().windowState() & ~Qt::WindowActive, state);
    EXPECT_TRUE(app.Frame().isVisible());
  }
}

TEST(Frame, FollowsTheSettingsWithoutARestart) {
  // The toolbar's setting is in place before the windows come up, so the first check sees the
  // toolbar start hidden.
  TestApp app([] { SetIntSetting(SettingId::ViewShowToolBar, 0); });
  EXPECT_FALSE(FindWidget<TTipControlBar>()->isVisible());
  app.Command(CM_TOGGLETOOLBAR);
  app.Command(CM_TOGGLESTATUSBAR);
  SetStringSetting(SettingId::TimeZoneMinutesFromGMT, "60");
  // A setting written directly reaches the windows once it is announced. FlushSettings returns the
  // changed ones, which are passed on here.
  WM_SETTINGS_CHANGED.Send(FlushSettings());
  EXPECT_TRUE(FindWidget<TTipControlBar>()->isVisible());
  EXPECT_FALSE(FindWidget<TTipStatusBar>()->isVisible());
  // The setting is in minutes and the offset in seconds: 60 times 60.
  EXPECT_EQ(ZoneInfo::Current().offset, 3600);
}

TEST(Frame, MenusFocusAndCommandsFollowTheActiveWindow) {
  TestApp app;
  const std::string browsing = "File Edit Online Post Navigate Group Article Window Help";
  EXPECT_EQ(MenuTitles(app), browsing);
  const QWidget* list = QApplication::focusWidget();

  auto* note = new NoteWin(app.Frame().MDIClient());
  // A key sent to the program has to land in the new window's field, which shows that opening the
  // window moved the focus there.
  app.Press(Qt::Key_P);
  EXPECT_EQ(MenuTitles(app), "File Edit Online Post Message Window Help");
  EXPECT_TRUE(note->isMaximized());
  EXPECT_EQ(note->field->text(), "p");
  EXPECT_FALSE(app.StateOf(CM_EDITDELETE).enabled);
  // Delete was disabled because nothing was selected. Selecting all and deleting empties the
  // field, without which NoteWin would refuse to close.
  app.Command(CM_SELECTALL);
  app.Command(CM_EDITDELETE);

  EXPECT_TRUE(note->close());
  app.Settle();
  EXPECT_EQ(MenuTitles(app), browsing);
  EXPECT_TRUE(app.ActiveChild()->isMaximized());
  EXPECT_EQ(QApplication::focusWidget(), list);
}

TEST(Frame, APostedCloseTakesTheWindowThatAskedAndNotTheActiveOne) {
  TestApp app;
  const QPointer<NoteWin> sent = new NoteWin(app.Frame().MDIClient());
  sent->field->setText("sent");
  // Posted commands wait until Settle, when the second window is active. The first closes its
  // sender in spite of the text in its field, and the second finds that window gone. The active
  // window is empty and would agree to close, so a stray command would show.
  PostCommand(sent->field, CM_CLOSEACTIVECHILD);
  PostCommand(sent->field, CM_CLOSEACTIVECHILD);
  const QPointer<NoteWin> unsaved = new NoteWin(app.Frame().MDIClient());
  app.Settle();
  EXPECT_FALSE(sent);
  EXPECT_EQ(app.ActiveChild(), unsaved);
}

// The windows' stacking, bottom first.
std::vector<MdiChild*> StackingOrder(const NewsReaderMDIClient& client) {
  std::vector<MdiChild*> stacked;
  // Raising a widget moves it to the end of its parent's children, so their order is the stacking.
  // Other children of the viewport and hidden windows are left out.
  for (QObject* object : client.viewport()->children()) {
    auto* child = dynamic_cast<MdiChild*>(object);
    if (child && child->isVisible()) stacked.push_back(child);
  }
  return stacked;
}

// Cascaded in the order of opening, the first window lay in front over every other title bar; and
// windows kept the stacking they had, so a window raised after its activation hid the next ones.
TEST(Frame, CascadeStacksTheWindowsInTheOrderOfTheirActivation) {
  TestApp app;
  NewsReaderMDIClient& client = app.Frame().MDIClient();
  std::vector<MdiChild*> windows = {app.ActiveChild()};
  for (int more = 0; more < 3; ++more) windows.push_back(new NoteWin(client));
  for (MdiChild* window : windows) window->showNormal();
  // Opened in the order 0, 1, 2, 3 and then 0 again, the windows were last activated in the order
  // 1, 2, 3, 0, which is the stacking expected below.
  windows[0]->Activate();
  // Raises without activating, to show that Cascade goes by activation and ignores the present
  // stacking.
  windows[2]->raise();
  app.Command(CM_CASCADECHILDREN);

  EXPECT_EQ(app.ActiveChild(), windows[0]);
  EXPECT_THAT(StackingOrder(client), ElementsAre(windows[1], windows[2], windows[3], windows[0]));
  for (MdiChild* window : windows) {
    // The middle of the title bar, 4 pixels below its top. What is seen there has to be the window
    // or something inside it, not a window lying over it.
    const QPoint titleBar = window->geometry().topLeft() + QPoint(window->width() / 2, 4);
    const QWidget* seen = client.viewport()->childAt(client.viewport()->mapFrom(&client, titleBar));
    EXPECT_TRUE(seen == window || window->isAncestorOf(seen)) << window->Caption();
  }
}

// A window whose contents ask for more than a tile's width.
class WideNoteWin : public NoteWin {
 public:
  explicit WideNoteWin(NewsReaderMDIClient& client) : NoteWin(client) {
    // In a frame 800 wide, five tiled windows cannot all have 600, so this minimum collides with
    // the tile's width.
    field->setMinimumWidth(kWidth);
  }
  static constexpr int kWidth = 600;
};

// With five windows at 800 x 600, Tile widened the area, and the frame with it, to give each window
// the width that its contents ask for; two windows lay beyond the screen.
TEST(Frame, TilePutsEveryWindowWhollyInsideTheAreaAndNeverGrowsTheFrame) {
  for (const bool maximized : {false, true}) {
    TestApp app;
    NewsReaderMDIClient& client = app.Frame().MDIClient();
    if (maximized) {
      app.Frame().showMaximized();
    } else {
      app.Frame().showNormal();
      app.Frame().resize(800, 600);
    }
    app.Settle();
    app.Command(CM_OPENNEWSGROUPWINDOW);
    app.Command(CM_OPENNEWSGROUPWINDOW);
    app.Command(CM_OPENOUTBOXWINDOW);
    // The fifth window, after the browse window, two group windows and the outbox.
    auto* wide = new WideNoteWin(client);
    const QSize frameSize = app.Frame().size();
    const std::vector<MdiChild*> windows = client.Children();
    ASSERT_EQ(windows.size(), 5U);

    // Tiles twice, once with the wide window active and once with the first, so the result may not
    // depend on which of them is active.
    for (MdiChild* active : {static_cast<MdiChild*>(wide), windows.front()}) {
      active->Activate();
      app.Command(CM_TILECHILDREN);
      EXPECT_EQ(app.Frame().size(), frameSize) << maximized;
      // Collects the tiles one by one. Each must lie inside the area and miss those before it, and
      // together they must equal the area, so there is neither overlap nor gap.
      QRegion covered;
      for (const MdiChild* window : windows) {
        EXPECT_TRUE(client.viewport()->rect().contains(window->geometry())) << window->Caption();
        EXPECT_FALSE(covered.intersects(window->geometry())) << window->Caption();
        covered += window->geometry();
      }
      EXPECT_EQ(covered, QRegion(client.viewport()->rect()));
    }
    // Closing the active window must not push a remaining one out of the area.
    app.Press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(client.viewport()->rect().contains(client.Children().front()->geometry()));
  }
}

// The browse window and notes up to `count` windows, none maximized, in a frame of `size`.
std::vector<MdiChild*> WindowsInANormalFrame(TestApp& app, QSize size, int count) {
  app.Frame().showNormal();
  app.Frame().resize(size);
  // Lets the frame take its new size before windows are opened in it.
  app.Settle();
  std::vector<MdiChild*> windows = {app.ActiveChild()};
  while (static_cast<int>(windows.size()) < count) {
    windows.push_back(new NoteWin(app.Frame().MDIClient()));
  }
  for (MdiChild* window : windows) window->showNormal();
  return windows;
}

// Tiled over the whole area, the windows hid a minimized window's bar, and with it the only way
// back to that window.
TEST(Frame, TileLeavesTheMinimizedWindowsInViewBelowTheTiledOnes) {
  TestApp app;
  NewsReaderMDIClient& client = app.Frame().MDIClient();
  const std::vector<MdiChild*> windows = WindowsInANormalFrame(app, {640, 480}, 6);
  // Leaves windows 0, 2 and 5 to be tiled.
  for (MdiChild* window : {windows[1], windows[3], windows[4]}) window->showMinimized();
  windows[2]->Activate();
  app.Settle();
  ASSERT_TRUE(windows[3]->isMinimized());
  app.Command(CM_TILECHILDREN);

  QRegion tiled;
  QRegion minimized;
  for (const MdiChild* window : windows) {
    EXPECT_TRUE(client.viewport()->rect().contains(window->geometry())) << window->Caption();
    // A reference, so the window's area is added to the region of its own kind. Overlap is tested
    // within each kind here and between the two after the loop.
    QRegion& kind = window->isMinimized() ? minimized : tiled;
    EXPECT_FALSE(kind.intersects(window->geometry())) << window->Caption();
    kind += window->geometry();
  }
  EXPECT_FALSE(tiled.intersects(minimized));
  // The tiles start at the very top, so the strip kept free for the minimized windows lies below
  // them.
  EXPECT_EQ(tiled.boundingRect().top(), 0);
}

// Tiled, then the frame made smaller: the windows stayed in their cells, beyond the area and out of
// reach. A window that the user has moved since is left where it is.
TEST(Frame, TiledWindowsFollowTheAreaUntilOneIsMoved) {
  TestApp app;
  NewsReaderMDIClient& client = app.Frame().MDIClient();
  const std::vector<MdiChild*> windows = WindowsInANormalFrame(app, {800, 600}, 4);
  app.Command(CM_TILECHILDREN);

  // Smaller in both directions, so tiles that kept their old cells would stick out of the area.
  app.Frame().resize(560, 420);
  app.Settle();
  QRegion covered;
  for (const MdiChild* window : windows) {
    EXPECT_TRUE(client.viewport()->rect().contains(window->geometry())) << window->Caption();
    covered += window->geometry();
  }
  EXPECT_EQ(covered, QRegion(client.viewport()->rect()));

  // Moving one window by hand ends the following, so the next resize has to leave it at 20, 20.
  windows[1]->move(20, 20);
  app.Frame().resize(800, 600);
  app.Settle();
  EXPECT_EQ(windows[1]->pos(), QPoint(20, 20));
}

// The test read back the shortcut, and never saw a window close; a field's own keys come first.
TEST(Frame, CtrlF4ClosesTheActiveWindowWhenItAgrees) {
  TestApp app;
  MdiChild* first = app.ActiveChild();
  app.Command(CM_OPENNEWSGROUPWINDOW);
  const QPointer<MdiChild> second = app.ActiveChild();
  const QPointer<NoteWin> note = new NoteWin(app.Frame().MDIClient());
  // Puts text into the note, so it refuses the first Ctrl+F4. Once the field is cleared, the same
  // key closes it.
  app.Press(Qt::Key_X);
  app.Press(Qt::Key_F4, Qt::ControlModifier);
  ASSERT_TRUE(note);
  note->field->clear();
  app.Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_FALSE(note);
  // The window active before the note takes over, so the next Ctrl+F4 closes that one.
  EXPECT_EQ(app.ActiveChild(), second);

  app.Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_FALSE(second);
  EXPECT_THAT(app.Frame().MDIClient().Children(), ElementsAre(first));
}

TEST(Frame, TheLogWindowIsSingleAndKeepsTheLastLines) {
  TestApp app;
  MdiChild* browse = app.ActiveChild();
  app.Command(CM_OPENLOGWINDOW);
  browse->Activate();
  // Asked for again from another window, the log is brought back and not opened twice: the browse
  // window and one log make two.
  app.Command(CM_OPENLOGWINDOW);
  EXPECT_EQ(app.Frame().MDIClient().Children().size(), 2U);
  auto* log = app.Find<LogList>();
  const auto add = [](int first, int last) {
    for (int line = first; line <= last; ++line) {
      // The view points into a temporary string, which lives until the call returns. UpdateViews
      // runs within that time.
      NewsReaderApp::GetTaskMgr().UpdateViews(ListUpdateHint::TaskStatusHint, 0,
                                              std::string_view("line " + std::to_string(line)));
    }
  };
  const auto selected = [&] { return log->selectedItems().at(0)->text().toStdString(); };

  add(1, 50);
  log->setCurrentRow(29);
  add(51, 120);
  EXPECT_EQ(log->count(), 100);
  EXPECT_THAT(selected(), testing::EndsWith("M   line 30"));
  log->setCurrentRow(99, QItemSelectionModel::ClearAndSelect);
  add(121, 121);
  EXPECT_THAT(selected(), testing::EndsWith("line 121"));
}

TEST(Closing, AWindowOrTheAnswerAboutTasksKeepsTheProgramRunning) {
  TestApp app;
  auto* note = new NoteWin(app.Frame().MDIClient());
  note->field->setText("unsaved");
  // The note's text refuses the exit, so the question about tasks is not what stops it here.
  ASSERT_FALSE(app.Exit());
  note->field->clear();

  app.Frame().Execute(CM_GETNEWGROUPS);
  // Answers are used in order. No keeps both the program and its tasks running, and Yes lets the
  // second Exit through after the same question.
  app.desktop.answers = {IDNO, IDYES};
  ASSERT_FALSE(app.Exit());
  EXPECT_TRUE(NewsReaderApp::GetTaskMgr().HasTasks(true));
  EXPECT_TRUE(app.Exit());
  const std::string question = "There are active online tasks.  Close Nuvel?";
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(question, question));
}

TEST(Closing, TheDesktopsEndStopsRunningTasksWithoutAQuestion) {
  TestApp app;
  app.Frame().Execute(CM_GETNEWGROUPS);
  ASSERT_TRUE(NewsReaderApp::GetTaskMgr().HasTasks(true));
  // Ends the tasks itself, since nobody may be there to answer when the desktop shuts down.
  EXPECT_TRUE(NewsReaderApp::GetApp().CloseForDesktop());
  EXPECT_FALSE(NewsReaderApp::GetTaskMgr().HasTasks(true));
  EXPECT_THAT(app.desktop.Texts(), IsEmpty());
}

TEST(Closing, AFullDiskIsReportedButDoesNotTrapTheUser) {
  TestApp app;
  const FaultyFileSystem full(1, Fault::StopThere);
  // The failed write is reported, but Exit still succeeds. Otherwise a full disk would make the
  // program impossible to leave.
  EXPECT_TRUE(app.Exit());
  EXPECT_THAT(app.desktop.Texts(), testing::Contains(HasSubstr("Unable to write")));
}

TEST(AppCommands, WithoutSubscriptionsNothingIsQueued) {
  TestApp app;
  app.Command(CM_GETNEWHEADERSSUBSCRIBED);
  EXPECT_THAT(app.desktop.Texts(), ElementsAre("There are no subscribed groups."));
  // With nothing queued there is no task to stop, so the command has to be disabled.
  EXPECT_FALSE(app.StateOf(CM_STOPALLTASKS).enabled);
  EXPECT_EQ(app.StateOf(CM_ONLINE).checked, false);
}

}  // namespace
}  // namespace nuvel
