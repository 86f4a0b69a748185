#pragma once

#include "core/base/big_array.h"
#include "core/base/set_n.h"

namespace nuvel {

// The new number of each old item of a list; kGone for one that was removed.
class ListMapper {
 public:
  static constexpr int kGone = -1;

  // Every item is gone until it is Set.
  explicit ListMapper(int oldCount);
  static ListMapper Identity(int count) { return Insertion(count, count, 0); }
  static ListMapper Insertion(int oldCount, int position, int inserted);
  static ListMapper Removal(int oldCount, int position, int removed);

  int Count() const { return static_cast<int>(entries_.Count()); }
  void Set(int oldItem, int newItem) { entries_[oldItem] = newItem; }
  int Map(int oldItem) const {
    return oldItem >= 0 && oldItem < Count() ? entries_[oldItem] : kGone;
  }
  // For an item that is gone, the one that took its place. Always inside the new list.
  int MapNear(int oldItem, int newCount) const;
  SetN MapSet(const SetN& items) const;

 private:
  BigArray<int> entries_;
};

}  // namespace nuvel
