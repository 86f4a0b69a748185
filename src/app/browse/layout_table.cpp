/*
 * Turns a layout number, a window size and two splitter offsets into the rectangles of the bars
 * and the places. The tables say what each edge is bound to, StartAt and EndAt turn such a binding
 * into a coordinate, and Between makes the rectangle. The constructor settles both offsets inside
 * their ranges, and the other methods only read them, so a new size or a moved splitter calls for
 * a new object.
 */
#include "app/browse/layout_table.h"

#include <algorithm>

namespace nuvel {
namespace {

using enum PaneKind;

// Entry 0 must list the panes in the order of PaneKind: PaneArea adds its tabs from it and takes a
// tab's index for a PaneKind.
constexpr Arrangement kArrangements[kArrangementCount] = {
    {Groups, ArticleList, Article}, {Groups, Article, ArticleList}, {ArticleList, Groups, Article},
    {ArticleList, Article, Groups}, {Article, Groups, ArticleList}, {Article, ArticleList, Groups},
};

// What an edge lies on: the facing side of a splitter, or the window's edge.
enum Binding { A, B, Edge };

enum Direction { Vertical, Horizontal };

// `from` and `to` bind the two ends of the bar's length. `percent` is its default share of the
// extent that it is dragged along.
struct SplitterRow {
  Direction direction;
  Binding from;
  Binding to;
  int percent;
};

struct PlaceRow {
  Binding left;
  Binding top;
  Binding right;
  Binding bottom;
};

struct LayoutRow {
  SplitterRow splitters[kSplitterCount];
  PlaceRow places[kPlaceCount];
};

// In the first row, bar A runs from the top edge down to bar B, which spans the full width. Place
// 0 is thus top left, place 1 top right, and place 2 lies below both.
constexpr LayoutRow kLayouts[kLayoutCount] = {
    {{{Vertical, Edge, B, 50}, {Horizontal, Edge, Edge, 50}},
     {{Edge, Edge, A, B}, {A, Edge, Edge, B}, {Edge, B, Edge, Edge}}},
    {{{Vertical, Edge, Edge, 50}, {Horizontal, A, Edge, 50}},
     {{Edge, Edge, A, Edge}, {A, Edge, Edge, B}, {A, B, Edge, Edge}}},
    {{{Vertical, B, Edge, 50}, {Horizontal, Edge, Edge, 50}},
     {{Edge, Edge, Edge, B}, {Edge, B, A, Edge}, {A, B, Edge, Edge}}},
    {{{Vertical, Edge, Edge, 50}, {Horizontal, Edge, A, 50}},
     {{Edge, Edge, A, B}, {Edge, B, A, Edge}, {A, Edge, Edge, Edge}}},
    {{{Vertical, Edge, Edge, 33}, {Vertical, Edge, Edge, 33}},
     {{Edge, Edge, A, Edge}, {A, Edge, B, Edge}, {B, Edge, Edge, Edge}}},
    {{{Horizontal, Edge, Edge, 33}, {Horizontal, Edge, Edge, 33}},
     {{Edge, Edge, Edge, A}, {Edge, A, Edge, B}, {Edge, B, Edge, Edge}}},
};

// In a window too small for its bars, an end can come before its start; the size then becomes 0
// instead of negative.
QRect Between(int left, int top, int right, int bottom) {
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace

// The index is not checked here; it has to be from 0 to kArrangementCount - 1.
const Arrangement& ArrangementOf(int arrangement) { return kArrangements[arrangement]; }

// A is placed first: B's range may start behind it.
LayoutGeometry::LayoutGeometry(int layout, QSize size, int barThickness, SplitterOffsets offsets)
    : layout_(layout), size_(size), thickness_(barThickness) {
  // A and B double as the splitter indexes 0 and 1.
  for (const int splitter : {A, B}) {
    const int percent = kLayouts[layout].splitters[splitter].percent;
    const int share = Extent(IsVertical(splitter)) * percent / 100;
    offsets_[splitter] = Clamped(splitter, offsets[splitter] < 0 ? share : offsets[splitter]);
  }
}

bool LayoutGeometry::IsVertical(int splitter) const {
  return kLayouts[layout_].splitters[splitter].direction == Vertical;
}

int LayoutGeometry::RangeStart(int splitter) const {
  // Behind a parallel A, B's offset counts from the far side of A's bar, so moving A carries B
  // along.
  return splitter == B && AreParallel() ? offsets_[A] + thickness_ : 0;
}

int LayoutGeometry::Clamped(int splitter, int offset) const {
  // A leaves room for B's bar as well when they are parallel. With width 800, bars of 5 and shares
  // of 33 percent, A rests at 264 with room for 790. B's range starts at 269 with room for 526, so
  // its offset of 264 puts it at 533.
  const int barsToFit = splitter == A && AreParallel() ? 2 : 1;
  const int room = Extent(IsVertical(splitter)) - barsToFit * thickness_ - RangeStart(splitter);
  return std::clamp(offset, 0, std::max(room, 0));
}

int LayoutGeometry::OffsetAt(int splitter, QPoint point) const {
  const int middle = IsVertical(splitter) ? point.x() : point.y();
  // Half the thickness centres the bar: for a bar of 5 and a point at 400 it starts at 398 and
  // covers 398 to 402.
  return Clamped(splitter, middle - thickness_ / 2 - RangeStart(splitter));
}

int LayoutGeometry::StartAt(int binding) const {
  // What starts at a splitter begins behind its bar, while EndAt stops in front of it.
  return binding == Edge ? 0 : RangeStart(binding) + offsets_[binding] + thickness_;
}

int LayoutGeometry::EndAt(int binding, bool horizontally) const {
  return binding == Edge ? Extent(horizontally) : RangeStart(binding) + offsets_[binding];
}

QRect LayoutGeometry::BarAt(int splitter, int offset) const {
  const SplitterRow& row = kLayouts[layout_].splitters[splitter];
  // The offset is taken as given, so callers can ask for a bar at a trial position without
  // changing the geometry.
  const int at = RangeStart(splitter) + offset;
  if (row.direction == Vertical) {
    return Between(at, StartAt(row.from), at + thickness_, EndAt(row.to, false));
  }
  return Between(StartAt(row.from), at, EndAt(row.to, true), at + thickness_);
}

QRect LayoutGeometry::Place(int place) const {
  const PlaceRow& row = kLayouts[layout_].places[place];
  return Between(StartAt(row.left), StartAt(row.top), EndAt(row.right, true),
                 EndAt(row.bottom, false));
}

}  // namespace nuvel
