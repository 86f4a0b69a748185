#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace nuvel {

// A hash table of indexes into some array, by a key that the array holds. Each slot keeps its key
// beside the index, so that a search never reaches into the array; it takes no allocation of its
// own, where a map takes one for each.
class IndexTable {
 public:
  static constexpr int kAbsent = -1;
  using KeyOf = std::function<uint64_t(int index)>;

  IndexTable(size_t expectedKeys, KeyOf keyOf);

  int Find(uint64_t key) const { return slots_[SlotOf(key)].index; }
  // Takes the place of an index with the same key, and returns that one.
  int Put(int index);
  void Clear() { Reset(0); }

 private:
  struct Slot {
    uint64_t key = 0;
    int index = kAbsent;
  };

  void Reset(size_t expectedKeys);
  size_t SlotOf(uint64_t key) const;
  void Grow();

  KeyOf keyOf_;
  size_t room_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace nuvel
