/*
 * Checks how a window is divided into three places and two bars, and how "layout.dat" keeps the
 * default layout. The geometry tests compute rectangles and drag offsets for one fixed window
 * size. The file tests each work in a Workspace of their own and judge a load or save by the bytes
 * on disk or by loading again.
 */
#include <gtest/gtest.h>

#include <QRegion>

#include "app/browse/layout_info.h"
#include "core/base/xerror.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

constexpr QSize kSize(400, 300);
constexpr int kBar = 4;

TEST(LayoutGeometry, EachLayoutHasItsPlaces) {
  // A bar takes its room from what follows it: across, 200 + 4 + 196 = 400; down, 150 + 4 + 146 =
  // 300.
  const QRect expected[kLayoutCount][kPlaceCount] = {
      {{0, 0, 200, 150}, {204, 0, 196, 150}, {0, 154, 400, 146}},
      {{0, 0, 200, 300}, {204, 0, 196, 150}, {204, 154, 196, 146}},
      {{0, 0, 400, 150}, {0, 154, 200, 146}, {204, 154, 196, 146}},
      {{0, 0, 200, 150}, {0, 154, 200, 146}, {204, 0, 196, 300}},
      {{0, 0, 132, 300}, {136, 0, 132, 300}, {272, 0, 128, 300}},
      {{0, 0, 400, 99}, {0, 103, 400, 99}, {0, 206, 400, 94}},
  };
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    const LayoutGeometry geometry(layout, kSize, kBar, kDefaultOffsets);
    for (int place = 0; place < kPlaceCount; ++place) {
      EXPECT_EQ(geometry.Place(place), expected[layout][place]) << layout << ", " << place;
    }
  }
}

TEST(LayoutGeometry, PlacesAndBarsTileTheWindowWhereverTheSplittersStand) {
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    // 9999 lies far outside the window, so the parts fit only if the offsets are clamped.
    for (const SplitterOffsets offsets : {SplitterOffsets{0, 0}, {70, 9999}, {9999, 9999}}) {
      const LayoutGeometry geometry(layout, kSize, kBar, offsets);
      QRegion covered;
      for (const QRect& part : {geometry.Bar(0), geometry.Bar(1), geometry.Place(0),
                                geometry.Place(1), geometry.Place(2)}) {
        EXPECT_TRUE((covered & QRegion(part)).isEmpty()) << layout;
        covered += QRegion(part);
      }
      EXPECT_EQ(covered, QRegion(QRect({}, kSize))) << layout;
    }
  }
}

TEST(LayoutGeometry, ADragStopsAtTheEndsOfItsRange) {
  const LayoutGeometry rows(5, kSize, kBar, {100, 50});
  EXPECT_EQ(rows.OffsetAt(1, {0, 20}), 0) << "B cannot pass A";
  // Bar 1 starts at 100 + 4 = 104 at the earliest, and the pointer holds its middle: 166 - 104 - 2
  // = 60.
  EXPECT_EQ(rows.OffsetAt(1, {0, 166}), 60);
  EXPECT_EQ(rows.OffsetAt(0, {0, 5000}), 292) << "A leaves room for B";
}

TEST(LayoutFile, SavingChangesOnlyTheOffsetsOfTheChosenPair) {
  const Workspace workspace;
  ActiveLayoutInfo active(LoadDefaultLayout(), 640);
  active.Offsets() = {320, 64};
  SaveDefaultLayout(active, 640);
  active.Offsets() = {1, 1};
  active.SetLayout(4, 1);
  active.zoomed = true;
  // Stored in ten-thousandths of the width, rounded down: 200 of 640 is 3125 (350C), 180 of 640 is
  // 2812 (FC0A).
  active.Offsets() = {200, 180};
  SaveDefaultLayout(active, 640);

  // After three 16-bit values come 36 pairs of 4 bytes, FF where nothing was saved. Layout 4,
  // arrangement 1 is pair 4 * 6 + 1 = 25, so 24 pairs (96 bytes) separate it from pair 0.
  EXPECT_EQ(FileBytes("layout.dat"), Hex("0400 0100 0100 8813 E803") + std::string(96, '\xFF') +
                                         Hex("350C FC0A") + std::string(40, '\xFF'));
  EXPECT_EQ(ActiveLayoutInfo(LoadDefaultLayout(), 1280).Offsets(), (SplitterOffsets{400, 359}));
}

TEST(LayoutFile, WhatIsOutOfRangeOrMissingTakesItsDefault) {
  const Workspace workspace;
  // Layout 6 is one past the last, and the lone byte 07 is only half an offset.
  PutFile("layout.dat", Hex("0600 FFFF 0200 E803 07"));
  const DefaultLayoutInfo info = LoadDefaultLayout();
  EXPECT_EQ(info.layout, 0);
  EXPECT_EQ(info.arrangement, 0);
  EXPECT_FALSE(info.zoomed);
  EXPECT_EQ(info.Offsets(), (SplitterOffsets{1000, kDefaultOffset}));
}

TEST(LayoutFile, AFailedSaveIsReportedAndLeavesTheOldDefault) {
  const Workspace workspace;
  PutFile("layout.dat", Hex("0200"));
  ActiveLayoutInfo active(LoadDefaultLayout(), 640);
  active.SetLayout(3, 0);
  ForEveryFileFault([&] { SaveDefaultLayout(active, 640); },
                    [](bool raised) { EXPECT_EQ(LoadDefaultLayout().layout, raised ? 2 : 3); });
}

TEST(LayoutFile, ASaveThatCannotReadTheOldDefaultsLeavesThem) {
  const Workspace workspace;
  PutFile("layout.dat", Hex("0200 0000 0000") + std::string(144, '\x11'));
  const std::string stored = FileBytes("layout.dat");
  ActiveLayoutInfo active(LoadDefaultLayout(), 640);
  active.SetLayout(3, 0);
  {
    // Byte 100 is in pair 23, while layout 3 selects pair 18: the save fails on a pair that it
    // only carries over.
    const UnreadableSpot unreadable("layout.dat", 100);
    EXPECT_THROW(SaveDefaultLayout(active, 640), XError);
  }
  EXPECT_EQ(FileBytes("layout.dat"), stored);
}

}  // namespace
}  // namespace nuvel
