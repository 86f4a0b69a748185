#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nuvel {

// A hash table from numbers other than 0 to indexes, without an allocation for each entry.
class KeyTable {
 public:
  static constexpr int kAbsent = -1;

  explicit KeyTable(size_t expectedKeys = 0);

  int Find(uint64_t key) const { return slots_[SlotOf(key)].value; }
  // The value of a new key is kAbsent. The reference is good until the next call.
  int& operator[](uint64_t key);

 private:
  struct Slot {
    uint64_t key = 0;
    int value = kAbsent;
  };

  size_t SlotOf(uint64_t key) const;
  void Grow();

  size_t room_;
  std::vector<Slot> slots_;
};

}  // namespace nuvel
