#pragma once

#include "toolkit/lists/list_iterator.h"

namespace nuvel {

enum class ListMove { Up, Down, PageUp, PageDown, Home, End };

// The rules of moving, selecting and scrolling in a list of `count` rows, of which `pageRows` fit
// into the window. All but the scrolling need a list that has rows.
class ListNavigator {
 public:
  ListNavigator(ListState& state, int count, int pageRows, int scrollMargin);

  // With Ctrl the selection stays behind. With `scrollLock` the arrow and page keys move the view.
  void Move(ListMove move, KeyFlags keys, bool scrollLock);
  // Makes the row current and selects it alone; Ctrl toggles it and keeps the rest, and Shift gives
  // the range from the anchor the anchor's state.
  void Select(int row, KeyFlags keys);

  // Scrolls until the current row is no closer to an edge than the margin.
  void KeepInView();
  void ScrollTo(int top);
  int MaxTop() const;
  int PageStep() const;

 private:
  void MoveToEnd(bool last, bool ofWholeList);
  int Distance(ListMove move) const;

  ListState& state_;
  int count_;
  int pageRows_;
  int margin_;
};

}  // namespace nuvel
