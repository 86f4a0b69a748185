#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace nuvel {

// A hash table of indexes into some array, by a key that the array holds. It takes eight bytes for
// each, where a map would take forty and an allocation.
class IndexTable {
 public:
  static constexpr int kAbsent = -1;
  using KeyOf = std::function<uint64_t(int index)>;

  IndexTable(size_t expectedKeys, KeyOf keyOf);

  int Find(uint64_t key) const { return slots_[SlotOf(key)]; }
  // Takes the place of an index with the same key, and returns that one.
  int Put(int index);
  void Clear() { Reset(0); }

 private:
  void Reset(size_t expectedKeys);
  size_t SlotOf(uint64_t key) const;
  void Grow();

  KeyOf keyOf_;
  size_t room_ = 0;
  std::vector<int> slots_;
};

}  // namespace nuvel
