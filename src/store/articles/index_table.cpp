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
  slots_ = std::vector<int>(2 * room_, kAbsent);
}

int IndexTable::Put(int index) {
  if (room_ == 0) Grow();
  const int replaced = std::exchange(slots_[SlotOf(keyOf_(index))], index);
  if (replaced == kAbsent) --room_;
  return replaced;
}

size_t IndexTable::SlotOf(uint64_t key) const {
  size_t at = uint64_t{Scatter(key)} * slots_.size() >> 32;
  while (slots_[at] != kAbsent && keyOf_(slots_[at]) != key) {
    if (++at == slots_.size()) at = 0;
  }
  return at;
}

void IndexTable::Grow() {
  IndexTable larger(slots_.size(), keyOf_);
  for (const int index : slots_) {
    if (index != kAbsent) larger.Put(index);
  }
  *this = std::move(larger);
}

}  // namespace nuvel
