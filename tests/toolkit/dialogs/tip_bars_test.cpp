/*
 * Moves the real pointer over a tool bar, steps a fake clock and checks which tip and which status
 * text appear. PointAt delivers the pointer's events and TipAfter advances the time and reads the
 * visible tip, so a test alternates between the two, and times add up from one TipAfter to the
 * next. The status bar is tied to the tool bar and shows the half of a hint that the tip leaves
 * out.
 */
#include "toolkit/dialogs/tip_bars.h"

#include <gtest/gtest.h>

#include <QMainWindow>

#include "platform/desktop/command_ids.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/event_loop.h"
#include "platform/system/string_resources.h"
#include "support/engine/fake_clock.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/dialogs/tool_tip.h"

namespace nuvel {
namespace {

class TipBars : public testing::Test {
 protected:
  TipBars() {
    window.addToolBar(tools);
    window.setStatusBar(status);
    window.setCentralWidget(new QWidget);
    for (const int command : {CM_ONLINE, CM_STOPALLTASKS, CM_PREFERENCES}) {
      auto* action = new QAction("Button", &window);
      // One button is disabled on purpose: it has to show its tip too.
      action->setEnabled(command != CM_STOPALLTASKS);
      tools->AddButton(action, command);
    }
    window.resize(400, 200);
    status->SetMessageText("Ready");
    QCursor::setPos(200, 100);
    ShowActive(window);
  }

  void PointAt(const QWidget* widget) {
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    PumpWaitingMessages();
  }
  void PointAt(int command) { PointAt(FindControl(tools, command)); }

  // A tip is found as a visible top-level window below the tool bar, and its text is read from the
  // accessible name. An empty result means that no tip is showing.
  std::string TipAfter(int milliseconds) {
    clock.Advance(milliseconds);
    for (const QWidget* child : tools->findChildren<QWidget*>()) {
      if (child->isWindow() && child->isVisible()) return FromQt(child->accessibleName());
    }
    return {};
  }

  static std::string TipOf(int command) {
    const std::string hint = LoadResString(command);
    // The tip is the part after the line end. Without one, npos + 1 wraps to 0 and the whole
    // string comes back.
    return hint.substr(hint.find('\n') + 1);
  }

  // Declared before the window, so the clock is there before the bars are made and outlives them.
  FakeClock clock;
  QMainWindow window;
  TTipControlBar* tools = new TTipControlBar(&window);
  TTipStatusBar* status = new TTipStatusBar(*tools, &window);
};

TEST_F(TipBars, FirstTipTakesAWhileTheNextComesSoonAndNoneStays) {
  PointAt(CM_ONLINE);
  EXPECT_EQ(TipAfter(749), "");
  EXPECT_EQ(TipAfter(1), TipOf(CM_ONLINE));
  EXPECT_EQ(status->ShownText(), "Ready");

  // Straight after a shown tip the next one needs 200 ms instead of 750. It goes after 5000 ms,
  // and from then on the long wait applies again.
  PointAt(CM_STOPALLTASKS);
  EXPECT_EQ(TipAfter(199), "");
  EXPECT_EQ(TipAfter(1), TipOf(CM_STOPALLTASKS));
  EXPECT_EQ(TipAfter(4999), TipOf(CM_STOPALLTASKS));
  EXPECT_EQ(TipAfter(1), "");
  EXPECT_EQ(clock.RunningTickers(), 0);

  PointAt(CM_ONLINE);
  EXPECT_EQ(TipAfter(749), "");
}

TEST_F(TipBars, ClickingOrLeavingStartsAfresh) {
  PointAt(CM_ONLINE);
  DialogUser(&window).Click(CM_ONLINE);
  EXPECT_EQ(TipAfter(1000), "");

  PointAt(CM_STOPALLTASKS);
  ASSERT_NE(TipAfter(750), "");
  PointAt(window.centralWidget());
  // Leaving the bar hides the tip without any time passing, and it also ends the short wait.
  EXPECT_EQ(TipAfter(0), "");
  PointAt(CM_ONLINE);
  EXPECT_EQ(TipAfter(749), "");
}

TEST_F(TipBars, NoTipWithoutItsHalfOfTheHintOrWhileAnotherWindowIsActive) {
  PointAt(CM_PREFERENCES);
  EXPECT_EQ(TipAfter(1000), "");
  EXPECT_EQ(status->ShownText(), "Ready");

  QWidget other;
  other.move(600, 400);
  ShowActive(other);
  PointAt(CM_ONLINE);
  EXPECT_EQ(TipAfter(1000), "");
}

TEST_F(TipBars, HintOfAMenuCoversTheMessageForAWhile) {
  status->SetHintText("Go online\nOnline");
  // The message is stored while the hint covers it and appears once the hint is withdrawn, with
  // its line end as a blank and its markup as plain text.
  status->SetMessageText("<b>Two\nlines");
  EXPECT_EQ(status->ShownText(), "Go online");
  EXPECT_EQ(TipAfter(1000), "");
  status->SetHintText(std::nullopt);
  EXPECT_EQ(status->ShownText(), "<b>Two lines");
}

TEST(TipPosition, StaysOnTheScreen) {
  const QRect screen(0, 0, 800, 600);
  // The tip goes 2 to the left of the point and 22 below it. At the left edge it keeps 2 pixels of
  // distance.
  EXPECT_EQ(TipPosition({100, 100}, {60, 20}, screen), QPoint(98, 122));
  EXPECT_EQ(TipPosition({0, 100}, {60, 20}, screen), QPoint(2, 122));
  // Below the point it would reach 590 + 22 + 20 = 632, so it goes above instead: 590 - 20 = 570.
  // On the right, 800 - 60 - 2 = 738.
  EXPECT_EQ(TipPosition({790, 590}, {60, 20}, screen), QPoint(738, 570));
}

}  // namespace
}  // namespace nuvel
