/*
 * Holds one allocation map in memory: read on construction, changed by Mark and Unmark, and stored
 * by Write. The used count and the search start are kept in step with the bits.
 */
#include "core/files/alloc_set.h"

#include <algorithm>

#include "core/files/file.h"

namespace nuvel {

AllocSet::AllocSet(int capacity, const File& file, BlockNumber block)
    : block_(block), capacity_(capacity) {
  const int64_t offset = int64_t{block} * kBlockSize;
  dirty_ = file.ReadAt(offset, bits_.RawBuffer(kBlockSize), kBlockSize) != kBlockSize;
  // Taken for empty, a map that is there would hand out and cut away blocks that streams hold.
  if (dirty_ && offset + kBlockSize <= file.Length()) throw ReadError(file.Path());
  bits_.Truncate(dirty_ ? 0 : capacity);
  used_ = bits_.Count();
}

int AllocSet::FirstFree() {
  // Every bit below noneFreeBelow_ is taken, so the search can start there; Unmark lowers it
  // again.
  noneFreeBelow_ = bits_.NextAbsent(noneFreeBelow_);
  return noneFreeBelow_ < capacity_ ? noneFreeBelow_ : -1;
}

int AllocSet::Allocate() {
  const int bit = FirstFree();
  if (bit < 0) return bit;
  Mark(bit);
  noneFreeBelow_ = bit + 1;
  return bit;
}

void AllocSet::Mark(int bit) {
  // Marking twice must not count twice, as IsFull relies on used_.
  if (Contains(bit)) return;
  bits_.Add(bit);
  ++used_;
  dirty_ = true;
}

void AllocSet::Unmark(int bit) {
  if (!Contains(bit)) return;
  bits_.Remove(bit);
  --used_;
  noneFreeBelow_ = std::min(noneFreeBelow_, bit);
  dirty_ = true;
}

void AllocSet::Write(File& file) {
  std::string bytes(bits_.Data());
  bytes.resize(kBlockSize);
  file.WriteAt(int64_t{block_} * kBlockSize, bytes);
  // Reached only if WriteAt did not raise; otherwise the map stays dirty.
  dirty_ = false;
}

}  // namespace nuvel
