#include "toolkit/lists/list_navigator.h"

#include <algorithm>

namespace nuvel {

ListNavigator::ListNavigator(ListState& state, int count, int pageRows, int scrollMargin)
    : state_(state),
      count_(count),
      pageRows_(pageRows),
      margin_(scrollMargin >= 0 && scrollMargin <= (pageRows - 1) / 2 ? scrollMargin : 0) {}

void ListNavigator::Move(ListMove move, KeyFlags keys, bool scrollLock) {
  if (move == ListMove::Home || move == ListMove::End) {
    MoveToEnd(move == ListMove::End, keys.ctrl);
    keys.ctrl = false;
  } else {
    if (scrollLock) {
      ScrollTo(state_.top + Distance(move));
    } else {
      state_.current = std::clamp(state_.current + Distance(move), 0, count_ - 1);
    }
    KeepInView();
  }
  if (!keys.ctrl) Select(state_.current, keys);
}

void ListNavigator::Select(int row, KeyFlags keys) {
  SetN& selection = state_.selection;
  const bool selected =
      keys.shift ? selection.Contains(state_.anchor) : !(keys.ctrl && selection.Contains(row));
  state_.current = row;
  if (!keys.shift) state_.anchor = row;
  if (!keys.ctrl) selection.Clear();
  selection.PutRange(std::min(row, state_.anchor), std::max(row, state_.anchor) + 1, selected);
}

void ListNavigator::KeepInView() {
  const int lowestTop = state_.current - (pageRows_ - 1 - margin_);
  ScrollTo(std::clamp(state_.top, lowestTop, state_.current - margin_));
}

void ListNavigator::ScrollTo(int top) { state_.top = std::clamp(top, 0, MaxTop()); }

int ListNavigator::MaxTop() const { return std::max(0, count_ - pageRows_); }

int ListNavigator::PageStep() const { return std::max(1, pageRows_ - 1); }

void ListNavigator::MoveToEnd(bool last, bool ofWholeList) {
  if (ofWholeList) ScrollTo(last ? count_ : 0);
  state_.current = last ? std::min(count_, state_.top + pageRows_) - 1 : state_.top;
}

int ListNavigator::Distance(ListMove move) const {
  const int rows = move == ListMove::Up || move == ListMove::Down ? 1 : PageStep();
  return move == ListMove::Up || move == ListMove::PageUp ? -rows : rows;
}

}  // namespace nuvel
