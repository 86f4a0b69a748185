/*
 * An open-addressing hash table in which key 0 marks an empty slot. SlotOf steps from a scattered
 * position to the key or the first empty slot, which Find reads as kAbsent and operator[] claims.
 * At most two thirds of the slots fill, so the search ends.
 */
#include "store/articles/key_table.h"

#include <algorithm>
#include <random>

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

KeyTable::KeyTable(size_t expectedKeys)
    : room_(std::max(expectedKeys, kLeastRoom)), slots_(room_ + room_ / 2) {}

int& KeyTable::operator[](uint64_t key) {
  size_t at = SlotOf(key);
  if (slots_[at].key != key) {
    // Growing moves the entries, so the slot has to be searched again. A key already present does
    // not get here and costs no room.
    if (room_ == 0) {
      Grow();
      at = SlotOf(key);
    }
    slots_[at].key = key;
    --room_;
  }
  return slots_[at].value;
}

size_t KeyTable::SlotOf(uint64_t key) const {
  size_t at = uint64_t{Scatter(key)} * slots_.size() >> 32;
  while (slots_[at].key != 0 && slots_[at].key != key) {
    if (++at == slots_.size()) at = 0;
  }
  return at;
}

void KeyTable::Grow() {
  // Doubles the room: 24 slots for 16 keys become 48 for 32.
  KeyTable larger(slots_.size() * 4 / 3);
  for (const Slot& slot : slots_) {
    if (slot.key != 0) larger[slot.key] = slot.value;
  }
  *this = std::move(larger);
}

}  // namespace nuvel
