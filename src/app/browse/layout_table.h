#pragma once

#include <QRect>
#include <array>

// The six ways of dividing a browse window into three places by two splitters, and the six ways of
// putting the panes into those places.
namespace nuvel {

enum class PaneKind { Groups, ArticleList, Article };

inline constexpr int kLayoutCount = 6;
inline constexpr int kArrangementCount = 6;
inline constexpr int kPlaceCount = 3;
inline constexpr int kSplitterCount = 2;

// The pane in each place.
using Arrangement = std::array<PaneKind, kPlaceCount>;
const Arrangement& ArrangementOf(int arrangement);

// Each splitter's distance from the start of its drag range. A negative one stands for the layout's
// own share of the window.
using SplitterOffsets = std::array<int, kSplitterCount>;
inline constexpr int kDefaultOffset = -1;
inline constexpr SplitterOffsets kDefaultOffsets = {kDefaultOffset, kDefaultOffset};

// Where everything lies in a window of one size.
class LayoutGeometry {
 public:
  LayoutGeometry(int layout, QSize size, int barThickness, SplitterOffsets offsets);

  // A vertical bar is dragged left and right.
  bool IsVertical(int splitter) const;
  // As it came to rest inside its range.
  int Offset(int splitter) const { return offsets_[splitter]; }
  // The offset that centres the bar on the point, as far as its range allows.
  int OffsetAt(int splitter, QPoint point) const;
  QRect Bar(int splitter) const { return BarAt(splitter, offsets_[splitter]); }
  QRect BarAt(int splitter, int offset) const;
  QRect Place(int place) const;

 private:
  int Extent(bool horizontally) const { return horizontally ? size_.width() : size_.height(); }
  bool AreParallel() const { return IsVertical(0) == IsVertical(1); }
  int RangeStart(int splitter) const;
  int Clamped(int splitter, int offset) const;
  // Where something starts or ends that is bound to a splitter, or to the window's edge.
  int StartAt(int binding) const;
  int EndAt(int binding, bool horizontally) const;

  int layout_;
  QSize size_;
  int thickness_;
  SplitterOffsets offsets_ = {};
};

}  // namespace nuvel
