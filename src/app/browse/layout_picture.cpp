/*
 * Paints small pictures of a browse window out of filled rectangles. PaintLayoutPicture lets
 * LayoutGeometry divide the miniature just as it divides a real window, with a thin gap for the
 * bars and the default shares. Each place then goes to PaintPanePicture, which picks a look by
 * pane kind and draws frame, paper and lines on top of each other.
 */
#include "app/browse/layout_picture.h"

#include <QPainter>
#include <algorithm>

namespace nuvel {
namespace {

constexpr int kGap = 2;
constexpr int kHeaderHeight = 4;
constexpr int kPadding = 2;
constexpr int kBulletSize = 3;
constexpr int kIndentStep = 4;

struct Line {
  int indent;
  int percent;  // Of the width that is left behind the indent.
};

struct Look {
  QRgb ink;
  QRgb paper;
  bool hasBullets;
  int linePitch;
  std::array<Line, 5> lines;
};

// By PaneKind: a flat list, a threaded one, and running text.
constexpr Look kLooks[] = {
    {0xD98A1F, 0xFFF4DD, true, 5, {{{0, 70}, {0, 90}, {0, 55}, {0, 80}, {0, 65}}}},
    {0x2F6FBE, 0xE6F0FC, true, 5, {{{0, 95}, {1, 75}, {2, 70}, {0, 85}, {1, 60}}}},
    {0x4A5560, 0xFFFFFF, false, 3, {{{0, 100}, {0, 100}, {0, 100}, {0, 60}, {0, 0}}}},
};
// All its percentages are zero, so its lines have no length and the paper stays empty.
constexpr Look kBlank = {0x8A95A1, 0xFFFFFF, false, 3, {}};

void PaintLines(QPainter& painter, const QRect& area, const Look& look) {
  const QColor ink(look.ink);
  const int lineHeight = look.hasBullets ? kBulletSize : 1;
  size_t count = 0;
  // bottom() is the last row inside the area, so the + 1 gives the end behind it. A line is drawn
  // only if its full height fits.
  for (int y = area.top(); y + lineHeight <= area.bottom() + 1; y += look.linePitch) {
    // Tall areas start the five-line pattern again from its first entry.
    const Line& line = look.lines[count++ % look.lines.size()];
    int x = area.left() + line.indent * kIndentStep;
    if (look.hasBullets) {
      painter.fillRect(x, y, kBulletSize, kBulletSize, ink);
      x += kBulletSize + kPadding;
    }
    // In an area 40 wide, a bulleted line with indent 1 starts its text at 4 + 5 = 9. Of the 31
    // pixels left, 75 percent gives 23. The max keeps very narrow areas from yielding a negative
    // length.
    const int length = std::max(area.right() + 1 - x, 0) * line.percent / 100;
    painter.fillRect(x, y + lineHeight / 2, length, 1, ink);
  }
}

}  // namespace

void PaintPanePicture(QPainter& painter, const QRect& rect, std::optional<PaneKind> kind) {
  const Look& look = kind ? kLooks[static_cast<int>(*kind)] : kBlank;
  const QRect paper = rect.adjusted(1, kHeaderHeight, -1, -1);
  // The ink fills everything first; what the paper leaves uncovered becomes the header and the
  // one-pixel border.
  painter.fillRect(rect, QColor(look.ink));
  painter.fillRect(paper, QColor(look.paper));
  PaintLines(painter, paper.adjusted(kPadding, kPadding, -kPadding, -1), look);
}

void PaintLayoutPicture(QPainter& painter, const QRect& rect, int layout,
                        std::optional<int> arrangement) {
  const LayoutGeometry geometry(layout, rect.size(), kGap, kDefaultOffsets);
  for (int place = 0; place < kPlaceCount; ++place) {
    std::optional<PaneKind> kind;
    if (arrangement) kind = ArrangementOf(*arrangement)[place];
    // The geometry counts from 0, 0, so each place is moved to where the picture stands.
    PaintPanePicture(painter, geometry.Place(place).translated(rect.topLeft()), kind);
  }
}

}  // namespace nuvel
