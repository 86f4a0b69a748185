/*
 * Drives a real list widget with synthetic keys, clicks and wheel turns and checks its current
 * row, top row, selection, painting and the events it passes on. One recording object serves as
 * both data source and painter, so a test can see what the widget asked of it. The widget keeps
 * its place (selection, current row and top row) in the source's state, which is where the tests
 * read it. A change of rows takes two steps in a fixed order: first the source's count, then a
 * notice to the widget with a mapper from old rows to new ones.
 */
#include "toolkit/lists/list_browser.h"

#include <QtTest/qtestkeyboard.h>
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QScrollBar>
#include <random>

#include "core/documents/list_mapper.h"
#include "core/settings/settings.h"
#include "support/engine/set_printing.h"
#include "support/engine/workspace.h"
#include "support/widgets/dialog_user.h"
#include "support/widgets/mouse.h"
#include "support/widgets/screen_copy.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

struct Rows : ListIterator, ListPainter {
  int GetCount() const override { return count; }
  void SelectionChanged() override { ++notices; }
  // A true result tells the list that the event is dealt with, and the list then leaves the
  // selection as it is.
  bool Event(ListEvent kind, KeyFlags, int row, const QPoint&) override {
    events.emplace_back(kind, row);
    return consumes;
  }
  void DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
               const QRect& paintRect) override {
    painted.Add(row);
    if (state.IsHighlighted()) highlighted.Add(row);
    ListPainter::DrawRow(painter, row, state, rowRect, paintRect);
  }

  int count = 100;
  int notices = 0;
  bool consumes = false;
  std::vector<std::pair<ListEvent, int>> events;
  SetN painted;
  SetN highlighted;
};

// Ten rows and a half are in view.
class ListBrowserTest : public testing::Test {
 protected:
  ListBrowserTest() {
    ShowActive(list);
    ShowRows(10);
  }

  // The extra half row makes the view end in a cut row: with n = 10 and top 0, rows 0 to 9 are
  // whole and row 10 shows in part. Paging goes by whole rows.
  void ShowRows(int n) {
    const int rowHeight = list.RowRect(0).height();
    list.resize(200, n * rowHeight + rowHeight / 2);
    QCoreApplication::processEvents();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&list, key, modifiers);
  }
  QPoint At(int row) const { return list.RowRect(row).center(); }
  void Click(int row, Qt::KeyboardModifiers modifiers = {}) {
    ClickMouse(&list, At(row), modifiers);
  }
  void Reindex(const ListMapper& mapper, int newCount) {
    // Set ahead of the notice, so that the list finds the new count when it asks for it.
    rows.count = newCount;
    list.ListChanged(&rows, ListUpdateHint::Reindexed, mapper);
  }
  SetN PaintedBy(const std::function<void()>& action) {
    // Flushes paints still pending from earlier steps, so that the sets hold just what the action
    // caused.
    QCoreApplication::processEvents();
    rows.painted = rows.highlighted = {};
    action();
    QCoreApplication::processEvents();
    return rows.painted;
  }
  int Top() const { return rows.State().top; }

  Workspace workspace;
  // Declared ahead of list, which points to it, so that it is destroyed after the list.
  Rows rows;
  ListBrowser list{nullptr, &rows, &rows};
};

// Ten rows fit and two are kept as a margin: Page Down goes to row 9, and top 2 leaves rows 10 and
// 11 below it. Plain End and Home go to the edge of the view without scrolling (5 + 9 = 14), and
// the next Space brings the margin back. With Scroll Lock on, the view moves while row 90 stays
// current; Page Up stops at top 83, because 90 and its margin must remain in view (83 + 9 = 92).
TEST_F(ListBrowserTest, KeysMoveSelectAndKeepTheMargin) {
  // Each step starts from the state the one before it left. Ctrl+Down moves the current row
  // without selecting; Ctrl+Space adds row 12 and makes it the anchor from which Shift+End selects
  // 12 to 14.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int current;
    int top;
    SetN selection;
  } steps[] = {
      {Qt::Key_Up, {}, 0, 0, SetN::Of({0})},
      {Qt::Key_PageDown, {}, 9, 2, SetN::Of({9})},
      {Qt::Key_Down, kShift, 10, 3, SetN::Of({9, 10})},
      {Qt::Key_Down, kCtrl, 11, 4, SetN::Of({9, 10})},
      {Qt::Key_Down, kCtrl, 12, 5, SetN::Of({9, 10})},
      {Qt::Key_Space, kCtrl, 12, 5, SetN::Of({9, 10, 12})},
      {Qt::Key_Left, {}, 12, 5, SetN::Of({9, 10, 12})},
      {Qt::Key_End, kShift, 14, 5, SetN::Of({12, 13, 14})},
      {Qt::Key_Home, {}, 5, 5, SetN::Of({5})},
      {Qt::Key_Space, {}, 5, 3, SetN::Of({5})},
      {Qt::Key_End, kCtrl, 99, 90, SetN::Of({99})},
      {Qt::Key_PageDown, {}, 99, 90, SetN::Of({99})},
      {Qt::Key_PageUp, {}, 90, 88, SetN::Of({90})},
      {Qt::Key_ScrollLock, {}, 90, 88, SetN::Of({90})},
      {Qt::Key_Up, {}, 90, 87, SetN::Of({90})},
      {Qt::Key_PageUp, {}, 90, 83, SetN::Of({90})},
      {Qt::Key_ScrollLock, {}, 90, 83, SetN::Of({90})},
      {Qt::Key_Home, kCtrl, 0, 0, SetN::Of({0})},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(&step - steps);
    Key(step.key, step.modifiers);
    EXPECT_EQ(list.GetCurrent(), step.current);
    EXPECT_EQ(Top(), step.top);
    EXPECT_EQ(rows.GetSelection(), step.selection);
  }
}

TEST_F(ListBrowserTest, SmallWindowHasNoMarginAndStillPages) {
  ShowRows(4);
  // Four rows are too few for the margin, so row 3 may sit at the very bottom.
  list.SetCurrent(3, false);
  EXPECT_EQ(Top(), 0);
  ShowRows(0);
  // Not even one whole row shows, yet a page is at least one row, so this goes from 3 to 4.
  Key(Qt::Key_PageDown);
  EXPECT_EQ(list.GetCurrent(), 4);
  EXPECT_EQ(Top(), 4);
}

TEST_F(ListBrowserTest, ScrollLockCountsOnceWhereverItIsPressed) {
  QWidget other;
  auto* edit = new QLineEdit(&other);
  ShowActive(other);
  QTest::keyClick(edit, Qt::Key_ScrollLock);  // The edit leaves it to its window.
  ShowActive(list);
  // Row 50 with its margin puts the top at 43 (43 + 9 = 52), so scrolling by one row gives 44.
  list.SetCurrent(50, false);
  Key(Qt::Key_Down);
  EXPECT_EQ(list.GetCurrent(), 50) << "the view moves instead";
  EXPECT_EQ(Top(), 44);
  // The second press turns the lock off again. Row 51 and its margin then just fit under top 44,
  // so nothing scrolls.
  Key(Qt::Key_ScrollLock);
  Key(Qt::Key_Down);
  EXPECT_EQ(list.GetCurrent(), 51);
  EXPECT_EQ(Top(), 44);
}

TEST_F(ListBrowserTest, ClicksSelectToggleAndExtend) {
  Click(2);
  Click(5, kCtrl);
  // Ctrl+Shift adds the range from the anchor, row 5, and keeps row 2. Shift alone, below,
  // replaces the selection with the range from that same anchor.
  Click(7, kCtrl | kShift);
  EXPECT_EQ(rows.GetSelection(), SetN::Of({2, 5, 6, 7}));
  Click(3, kShift);
  EXPECT_EQ(rows.GetSelection(), SetN::Of({3, 4, 5}));
  // Takes row 4 out and makes it the anchor. A later range copies the anchor's state, so 4 to 8
  // come out unselected.
  Click(4, kCtrl);
  EXPECT_EQ(rows.GetSelection(), SetN::Of({3, 5}));
  Click(8, kShift);
  EXPECT_EQ(rows.GetSelection(), SetN()) << "the anchor was not selected";
  // With nothing selected, Return sends no Enter event, so the last event is still a press.
  Key(Qt::Key_Return);
  EXPECT_EQ(rows.events.back().first, ListEvent::LeftDown);
}

TEST_F(ListBrowserTest, PressOnSelectedRowSelectsOnlyOnReleaseWithoutDrag) {
  // Extends from the initial anchor, row 0, so rows 0 to 3 are selected.
  Click(3, kShift);
  DragMouse(&list, At(2), At(5));
  PressMouse(&list, At(1));
  // Too short a move to start a drag, so the release still counts as a click and narrows the
  // selection to row 1.
  MoveMouse(&list, At(1) + QPoint(2, 2));
  EXPECT_EQ(rows.SelectedCount(), 4);
  ReleaseMouse(&list, At(1));
  EXPECT_EQ(rows.GetSelection(), SetN::Of({1}));
}

TEST_F(ListBrowserTest, EventsReachTheSource) {
  DoubleClickMouse(&list, At(3));
  // The click lands on row 6 but is reported with row 3, the current row, which it doesn't change.
  ClickMouse(&list, At(6), {}, Qt::RightButton);
  Key(Qt::Key_Enter);
  EXPECT_THAT(rows.events,
              ElementsAre(Pair(ListEvent::LeftDown, 3), Pair(ListEvent::LeftDoubleClick, 3),
                          Pair(ListEvent::RightDown, 3), Pair(ListEvent::Enter, 3)));

  rows.events.clear();
  rows.consumes = true;
  list.Execute(CM_SELECTALL);
  // As the source consumes the first press, the second arrives as another LeftDown and not as a
  // double click, and all 100 rows stay selected.
  DoubleClickMouse(&list, At(5));
  EXPECT_THAT(rows.events, ElementsAre(Pair(ListEvent::LeftDown, 5), Pair(ListEvent::LeftDown, 5)));
  EXPECT_EQ(rows.SelectedCount(), 100);
}

TEST_F(ListBrowserTest, ScrollBarAndWheelReachEveryRowAndLeaveTheCurrentOne) {
  Reindex(ListMapper::Identity(100), 500'000);
  // Clears what the reindexing may have counted, so that only scrolling is measured.
  rows.notices = 0;
  QScrollBar& bar = *list.verticalScrollBar();
  bar.setValue(123'457);
  TurnWheel(list.viewport(), 1);
  bar.triggerAction(QScrollBar::SliderPageStepAdd);
  // One wheel notch is 3 rows and a page is 9, one less than the ten in view.
  EXPECT_EQ(Top(), 123'457 + 3 + 9);
  bar.triggerAction(QScrollBar::SliderToMaximum);
  EXPECT_EQ(Top(), 499'990);
  EXPECT_EQ(list.GetCurrent(), 0);
  EXPECT_EQ(rows.notices, 0);
}

TEST_F(ListBrowserTest, OnlyDeselectAllGivesNotice) {
  list.SetCurrent(4, false);
  list.Execute(CM_SELECTALL);
  EXPECT_EQ(rows.SelectionSummary().selected, 100);
  EXPECT_EQ(rows.notices, 0);
  list.Execute(CM_DESELECTALL);
  // The current row stays selected when the others are dropped.
  EXPECT_EQ(rows.SelectionSummary().lowest, 4);
  EXPECT_EQ(rows.notices, 1);
}

TEST_F(ListBrowserTest, PlaceFollowsReindexing) {
  Click(2);
  Click(7, kCtrl);
  Click(4, kCtrl);
  // Takes out rows 3 and 4. Row 7 becomes 5, and the current row 4 is gone, so the row that moved
  // into its place, 3, becomes current and selected.
  Reindex(ListMapper::Removal(100, 3, 2), 98);
  EXPECT_EQ(list.GetCurrent(), 3);
  EXPECT_EQ(rows.GetSelection(), SetN::Of({2, 3, 5}));

  Key(Qt::Key_End, kCtrl);
  // Only 12 rows remain, so the top falls back to 12 - 10 = 2 and the last row takes the
  // selection.
  Reindex(ListMapper::Removal(98, 12, 86), 12);
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(rows.GetSelection(), SetN::Of({11}));
}

TEST_F(ListBrowserTest, RowRemovedUnderAPressIsNotSelectedOnRelease) {
  Click(8);
  // Row 8 is already selected, so this press leaves its selecting to the release, by which time
  // the row no longer exists.
  PressMouse(&list, At(8));
  Reindex(ListMapper::Removal(100, 2, 98), 2);
  ReleaseMouse(&list, At(8));
  EXPECT_EQ(rows.GetSelection(), SetN::Of({1}));
}

TEST_F(ListBrowserTest, EmptiedListIgnoresInputAndForgetsItsSelection) {
  list.Execute(CM_SELECTALL);
  // This mapper keeps none of the 100 old rows.
  Reindex(ListMapper(100), 0);
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Space, Qt::Key_Return}) Key(key);
  DoubleClickMouse(&list, At(0));
  EXPECT_THAT(rows.events, IsEmpty());
  EXPECT_EQ(list.GetCurrent(), -1);
  EXPECT_FALSE(list.StateOf(CM_SELECTALL).enabled);

  // Filling the list again selects just the first row, although all were selected before it was
  // emptied.
  Reindex(ListMapper(0), 3);
  EXPECT_EQ(rows.GetSelection(), SetN::Of({0}));
}

TEST_F(ListBrowserTest, HiddenSourceFollowsItsDocumentSilently) {
  Rows other;
  // The list is showing rows, so this place is moved in other's own state: one row inserted at 0
  // shifts 50 to 51 and the top from 45 to 46.
  other.State() = {SetN::Of({50}), 50, 50, 45};
  other.count = 101;
  list.ListChanged(&other, ListUpdateHint::Reindexed, ListMapper::Insertion(100, 0, 1));
  EXPECT_EQ(other.notices, 0);
  list.SetIterator(&other);
  EXPECT_EQ(list.GetCurrent(), 51);
  EXPECT_EQ(list.verticalScrollBar()->value(), 46);
  EXPECT_EQ(other.notices, 1);
  // other is a local that dies before the list does, so the list must let go of it here.
  list.SetIterator(&rows);
}

TEST_F(ListBrowserTest, RepaintsOnlyWhatChanged) {
  EXPECT_EQ(PaintedBy([&] { list.SetCurrent(5, false); }), SetN::Of({0, 5}));
  EXPECT_EQ(PaintedBy([&] { list.ListChanged(&rows, ListUpdateHint::ItemChanged, 3); }),
            SetN::Of({3}));
  // Row 10 was cut at the bottom and now shows whole, and row 11 comes into view; the rest is
  // moved without painting.
  EXPECT_EQ(PaintedBy([&] { list.verticalScrollBar()->setValue(1); }), SetN::Of({10, 11}));
}

TEST_F(ListBrowserTest, SelectionIsHighlightedWithTheFocusOrAKeeper) {
  PaintedBy([&] { list.clearFocus(); });
  EXPECT_EQ(rows.highlighted, SetN());
  const ListBrowserHighlightKeeper keeper(list);
  PaintedBy([&] { list.viewport()->update(); });
  EXPECT_EQ(rows.highlighted, SetN::Of({0}));
}

TEST_F(ListBrowserTest, ResizeAndNewFontKeepTheListWhole) {
  list.SetCurrent(7, false);
  ShowRows(6);
  // Six rows now fit, and row 7 with its margin needs 4 + 5 = 9 as the last whole row.
  EXPECT_EQ(list.verticalScrollBar()->value(), 4);
  EXPECT_TRUE(ScreenIsUpToDate(list));

  const int oldHeight = list.RowRect(0).height();
  SetStringSetting(SettingId::BrowserBoldFont, "Helv, 200, 1, 0, 0,0,0");
  list.Remeasure();
  EXPECT_GT(list.RowRect(0).height(), oldHeight);
}

TEST_F(ListBrowserTest, RandomInputLeavesNothingStaleOnTheScreen) {
  const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown,
                          Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End,  Qt::Key_Space};
  const Qt::KeyboardModifiers modifiers[] = {{}, {}, kShift, kCtrl};
  // A fixed seed makes the engine give the same numbers in each run, so the round printed on
  // failure can be found again.
  std::mt19937 random(1);
  for (int round = 0; round < 60; ++round) {
    for (int n = 0; n < 2; ++n) Key(keys[random() % 8], modifiers[random() % 4]);
    // Turns down in rounds 4, 12, 20 and up in rounds 0, 8, 16, so wheel scrolling mixes with the
    // keys both ways.
    if (round % 4 == 0) TurnWheel(list.viewport(), round % 8 ? 1 : -1);
    ASSERT_TRUE(ScreenIsUpToDate(list)) << round;
  }
}

}  // namespace
}  // namespace nuvel
