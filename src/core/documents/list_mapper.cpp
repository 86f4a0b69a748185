/*
 * Builds tables from old item numbers to new ones and applies them to single items and sets.
 */
#include "core/documents/list_mapper.h"

#include <algorithm>

namespace nuvel {

ListMapper::ListMapper(int oldCount) : entries_(std::max(oldCount, 0)) {
  std::fill(entries_.begin(), entries_.end(), kGone);
}

ListMapper ListMapper::Insertion(int oldCount, int position, int inserted) {
  ListMapper mapper(oldCount);
  for (int i = 0; i < oldCount; ++i) mapper.Set(i, i < position ? i : i + inserted);
  return mapper;
}

ListMapper ListMapper::Removal(int oldCount, int position, int removed) {
  // Removing 2 of 5 items at 1 first gives 0, -1, 0, 1, 2; the loop then marks items 1 and 2 gone.
  ListMapper mapper = Insertion(oldCount, position, -removed);
  for (int i = position; i < std::min(position + removed, oldCount); ++i) mapper.Set(i, kGone);
  return mapper;
}

int ListMapper::MapNear(int oldItem, int newCount) const {
  int item = Map(oldItem);
  if (item == kGone) {
    const int* const end = entries_.begin() + std::clamp(oldItem, 0, Count());
    // Subtracts the gone items before it: in that example old item 2 gives 2 - 1 = 1.
    item = oldItem - static_cast<int>(std::count(entries_.begin(), end, kGone));
  }
  // An empty new list gives 0.
  return std::max(0, std::min(item, newCount - 1));
}

SetN ListMapper::MapSet(const SetN& items) const {
  SetN mapped;
  for (const int item : items) {
    if (Map(item) != kGone) mapped.Add(Map(item));
  }
  return mapped;
}

}  // namespace nuvel
