#include "toolkit/lists/list_iterator.h"

#include <utility>

#include "core/documents/list_mapper.h"

namespace nuvel {

void ListIterator::Reset() {
  state_ = {};
  count_ = kNotAsked;
}

int ListIterator::Count() const {
  if (count_ == kNotAsked) count_ = GetCount();
  return count_;
}

ListIterator::Summary ListIterator::SelectionSummary() const {
  if (Count() <= 0) return {};
  return {true, SelectedCount(), state_.selection.NextMember(0)};
}

void ListIterator::ListChanged(ListUpdateHint hint, const ListMapper* mapper) {
  if (hint != ListUpdateHint::Reindexed) return;
  const int oldCount = std::exchange(count_, GetCount());
  if (count_ <= 0 || oldCount == 0) {
    // A selection that outlived its rows would fall on whatever rows come next.
    state_ = {};
    return;
  }
  const bool currentWasSelected = state_.selection.Contains(state_.current);
  for (int* row : {&state_.top, &state_.current, &state_.anchor}) {
    *row = mapper->MapNear(*row, count_);
  }
  state_.selection = mapper->MapSet(state_.selection);
  if (currentWasSelected) state_.selection.Add(state_.current);
}

}  // namespace nuvel
