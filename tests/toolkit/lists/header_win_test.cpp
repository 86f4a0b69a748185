/*
 * Checks the column arithmetic of a list header, then the header widget under real mouse events,
 * and finally the drawing of icons, one-line text and fonts. HeaderWinX does the sums without a
 * window: DividersAt finds what was caught, ClampDrag limits the target and Drag applies it, in
 * that order. HeaderPane puts a HeaderWin into a shown window and saves the columns when they
 * change, so that a second pane can load them. Drawing is judged by comparing images pixel by
 * pixel.
 */
#include "toolkit/lists/header_win.h"

#include <gmock/gmock.h>

#include <QPainter>
#include <QRubberBand>

#include "core/settings/ini.h"
#include "platform/desktop/pictures.h"
#include "support/engine/workspace.h"
#include "support/widgets/dialog_user.h"
#include "support/widgets/mouse.h"
#include "toolkit/lists/icon_row.h"
#include "toolkit/text/fonts.h"
#include "toolkit/text/one_line.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A tenth of a character is one pixel.
HeaderWinX Columns(const std::vector<int>& starts) {
  // The first column has no start in the list, so there is one column more than there are starts.
  HeaderWinX columns(static_cast<int>(starts.size()) + 1);
  columns.SetCharWidth(10);
  columns.SetPositions(starts);
  return columns;
}

TEST(HeaderColumns, StartsAreKeptInOrderAndWithinReach) {
  // A start that isn't past the one before it is moved to one more, 20 to 51, and the largest is
  // capped at 32767.
  EXPECT_THAT(Columns({50, 20, 2'000'000'000}).Positions(), ElementsAre(50, 51, 0x7fff));
  HeaderWinX columns = Columns({10, 20, 200});
  // A minimum of 41 puts the next start at 40, and the start after it is pushed on to 41.
  columns.SetMinWidth(0, 41);
  EXPECT_THAT(columns.Positions(), ElementsAre(40, 41, 200));
}

TEST(HeaderColumns, DragMovesTheLaterColumnsAlong) {
  const struct {
    std::vector<int> before;
    int from;
    int to;
    std::vector<int> after;
  } cases[] = {
      {{100, 200, 250}, 100, 120, {120, 220, 270}},
      {{100, 200, 250}, 100, -50, {29, 129, 179}},  // The first column's minimum.
      {{100, 200, 250}, 201, 900, {100, 299, 349}},
      {{100, 101, 250}, 100, 60, {60, 61, 210}},     // Overlapping dividers go left together,
      {{100, 101, 250}, 100, 150, {100, 150, 299}},  // and right one by one.
      {{100, 200, 900}, 297, 260, {100, 200, 260}},  // Caught at the header's end.
  };
  for (const auto& drag : cases) {
    HeaderWinX columns = Columns(drag.before);
    columns.SetMinWidth(0, 30);
    // Gives a range, not one divider, because several may lie under the pointer; the direction of
    // the drag then decides which of them move.
    const auto dividers = columns.DividersAt(drag.from, 300);
    ASSERT_TRUE(dividers);
    columns.Drag(*dividers, columns.ClampDrag(*dividers, drag.to, 300));
    EXPECT_EQ(columns.Positions(), drag.after);
  }
  EXPECT_FALSE(Columns({100}).DividersAt(0, 300));
}

struct HeaderPane : QWidget, BrowseHeaderMsgHandler {
  explicit HeaderPane(bool clickable)
      : BrowseHeaderMsgHandler(this), header(this, this, 3, clickable, true) {
    header.LoadColumnPositions("TestColumns", {100, 300});
    header.resize(400, header.height());
    header.SetActive(true);
    resize(400, 200);
    ShowActive(*this);
  }

  void ColumnClicked(int column) override { clicks.push_back(column); }
  // Saves as soon as a drag has changed the columns, which is what lets a new pane start with
  // them.
  void ColumnsChanged() override { header.SaveColumnPositions("TestColumns"); }
  QPoint At(int column, int dx) const { return {header.GetColumnEdges()[column] + dx, 5}; }

  HeaderWin header;
  std::vector<int> clicks;
};

TEST(HeaderWinTest, ClickCountsOnlyWhenReleasedInsideTheTitleOfAnActiveHeader) {
  const Workspace workspace;
  HeaderPane pane(true);
  ClickMouse(&pane.header, pane.At(2, 20));
  // Pressed in one title and released in another, this counts as no click. The next press leaves
  // its title but comes back before the release, so it does count.
  DragMouse(&pane.header, pane.At(0, 20), pane.At(1, 20));
  PressMouse(&pane.header, pane.At(1, 20));
  MoveMouse(&pane.header, pane.At(2, 20));
  MoveMouse(&pane.header, pane.At(1, 30));
  ReleaseMouse(&pane.header, pane.At(1, 30));
  pane.header.SetActive(false);
  ClickMouse(&pane.header, pane.At(0, 20));
  EXPECT_THAT(pane.clicks, ElementsAre(2, 1));
  // The clicks went to the header, yet the focus stays with the pane.
  EXPECT_TRUE(pane.hasFocus());
}

TEST(HeaderWinTest, DraggedDividerShowsALineAndComesBackNextTime) {
  const Workspace workspace;
  HeaderPane pane(false);
  ClickMouse(&pane.header, pane.At(1, 20));
  // Worked out before the drag, since At() reads the current edges and these move.
  const QPoint target = pane.At(1, 50);
  MoveMouse(&pane.header, pane.At(1, 1));
  EXPECT_EQ(pane.header.cursor().shape(), Qt::SplitHCursor);
  PressMouse(&pane.header, pane.At(1, 1));
  MoveMouse(&pane.header, target);
  const auto* line = static_cast<QWidget*>(pane.findChild<QRubberBand*>());
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->x(), target.x());
  ReleaseMouse(&pane.header, target);
  EXPECT_FALSE(line->isVisible());
  EXPECT_THAT(pane.clicks, IsEmpty());
  // One pixel of tolerance, because the starts are saved in tenths of a character and not in
  // pixels.
  EXPECT_NEAR(HeaderPane(false).header.GetColumnEdges()[1], target.x(), 1);
}

TEST(HeaderWinTest, SavedStartsThatHideColumnsFallBackToTheDefaults) {
  const Workspace workspace;
  QWidget pane;
  HeaderWin header(&pane, nullptr, 3, false, true);
  const auto startsFrom = [&](const char* saved) {
    IniPutString("Browser", "ArticleListColumns", saved);
    header.LoadColumnPositions("ArticleListColumns", {100, 700});
    return header.GetColumnPositions();
  };
  EXPECT_THAT(startsFrom("150,400"), ElementsAre(150, 400));
  // Negative, falling, too few or too far out: such a list is dropped as a whole for the defaults,
  // not repaired start by start as SetPositions does.
  for (const char* saved : {"-5,-3", "700,100", "900", "30000,32767", "100,2000000000"}) {
    EXPECT_THAT(startsFrom(saved), ElementsAre(100, 700)) << saved;
  }
}

TEST(IconRowTest, EveryGroupHasItsPlaceAndIsDrawnAtTheDevicesScale) {
  const IconRow icons{{IDB_MARKED}, {IDB_WATCHED, IDB_IGNORED}};
  EXPECT_FALSE(icons.HitTest(10, 9));
  // The row starts at 10 and each group is 16 wide, so the first covers 10 to 25 and the second 26
  // to 41. A group keeps its place however many icons it has to choose from.
  EXPECT_EQ(icons.HitTest(10, 25)->group, 0);
  EXPECT_EQ(icons.HitTest(10, 26)->left, 26);
  EXPECT_FALSE(icons.HitTest(10, 42));

  QImage strip(2 * icons.Width(), 2 * icons.Height(), QImage::Format_ARGB32_Premultiplied);
  strip.setDevicePixelRatio(2);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  icons.Draw(painter, {}, icons.Height(), {IconRow::kNone, 1});
  const QImage expected = Picture(IDB_IGNORED).pixmap(QSize(16, 16), 2).toImage();
  // The first group draws nothing, but its place stays free. The second therefore starts at 16,
  // which is pixel 32 at a scale of 2.
  EXPECT_EQ(strip.copy(32, 0, 32, 32), expected.convertToFormat(strip.format()));
}

TEST(OneLine, LongOrBrokenTextStaysInsideItsCell) {
  QImage blank(200, 60, QImage::Format_RGB32);
  blank.fill(Qt::white);
  QImage image = blank;
  QPainter painter(&image);
  const QRect cell(20, 20, 100, 20);
  DrawElidedText(painter, cell, "<b>one</b>\r\ntwo\tthree " + std::string(60'000, 'W'));
  EXPECT_NE(image, blank);
  // Whitening the cell must restore the blank image. A pixel drawn outside the cell would remain
  // and make the two differ.
  painter.fillRect(cell, Qt::white);
  EXPECT_EQ(image, blank);
}

TEST(Fonts, MissingFacesFallBackToTheirKind) {
  const auto isFixed = [](std::string_view text) {
    const QFontMetrics metrics(CreateFont(FontStyle::FromText(text)));
    return metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W');
  };
  EXPECT_TRUE(isFixed("Courier, 80"));
  EXPECT_FALSE(isFixed("MS Sans Serif, 80"));

  // An unknown face still keeps the size, bold and italic that were asked for.
  const FontStyle style = DescribeFont(CreateFont(FontStyle::FromText("Nonesuch, 105, 1, 1")));
  EXPECT_EQ(style.size, 105);
  EXPECT_TRUE(style.bold && style.italic);
}

}  // namespace
}  // namespace nuvel
