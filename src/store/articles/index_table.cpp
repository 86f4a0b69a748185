/*
 * An open-addressing hash table that finds an index by the key its array holds. SlotOf starts at a
 * scattered position and steps on to the key or an empty slot. There are twice as many slots as
 * room_ allows keys, so an empty one exists and the search ends. An empty slot is told by its
 * index, which leaves 0 usable as a key.
 */
#include "store/articles/index_table.h"

#include <algorithm>
#include <random>
#include <utility>

namespace nuvel {
namespace {

constexpr size_t kLeastRoom = 16;

// A server chooses the keys. It must not be able to choose ones that all meet in one slot.
uint32_t Scatter(uint64_t key) {
  static const uint64_t salt = std::random_device()();
  constexpr uint64_t kOddBits = 0x9E3779B97F4A7C15;
  key = (key ^ salt) * kOddBits;
  return (key ^ key >> 32) * kOddBits >> 32;
}

}  // namespace

IndexTable::IndexTable(size_t expectedKeys, KeyOf keyOf) : keyOf_(std::move(keyOf)) {
  Reset(expectedKeys);
}

void IndexTable::Reset(size_t expectedKeys) {
  room_ = std::max(expectedKeys, kLeastRoom);
  slots_ = std::vector<Slot>(2 * room_);
}

int IndexTable::Put(int index) {
  // Before SlotOf, since growing replaces slots_ and would leave the reference dangling.
  if (room_ == 0) Grow();
  const uint64_t key = keyOf_(index);
  Slot& slot = slots_[SlotOf(key)];
  const int replaced = std::exchange(slot.index, index);
  slot.key = key;
  if (replaced == kAbsent) --room_;
  return replaced;
}

size_t IndexTable::SlotOf(uint64_t key) const {
  // Scales the 32-bit hash to the table without a division: in 32 slots, 0x80000000 lands on 16.
  size_t at = uint64_t{Scatter(key)} * slots_.size() >> 32;
  while (slots_[at].index != kAbsent && slots_[at].key != key) {
    if (++at == slots_.size()) at = 0;
  }
  return at;
}

void IndexTable::Grow() {
  // The old slot count becomes the new room: 16 keys in 32 slots grow to 32 keys in 64.
  IndexTable larger(slots_.size(), keyOf_);
  for (const Slot& slot : slots_) {
    if (slot.index != kAbsent) larger.Put(slot.index);
  }
  *this = std::move(larger);
}

}  // namespace nuvel
