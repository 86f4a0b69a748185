/*
 * Gets the blocks for BigArray from malloc.
 */
#include "core/base/big_array.h"

#include "core/base/allocation.h"
#include "core/base/format.h"

namespace nuvel {

void* AllocateBigArray(size_t elementSize, size_t count) {
  if (count == 0) return nullptr;
  // Dividing keeps the product from overflowing; elementSize must not be 0.
  if (count <= PTRDIFF_MAX / elementSize) {
    if (void* const block = std::malloc(count * elementSize)) return block;
  }
  throw OutOfMemory(FormatString("BigArray alloc failed size=%u count=%lu", elementSize, count));
}

}  // namespace nuvel
