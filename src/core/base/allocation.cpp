/*
 * Replaces the global new and delete with forms on malloc and free that count the live blocks. The
 * throwing forms call the installed handler and retry until a block is found or something throws.
 * The nothrow forms try once and return null, without the handler.
 */
#include "core/base/allocation.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace nuvel {
namespace {

[[noreturn]] void ThrowOutOfMemory() { throw OutOfMemory(); }

// The desktop's own threads allocate too.
std::atomic<int64_t> liveAllocations;
std::atomic<std::new_handler> newHandler = &ThrowOutOfMemory;

void* TryAllocate(size_t size) {
  // malloc(0) may return null, which would pass for a failure.
  void* const block = std::malloc(std::max<size_t>(size, 1));
  // Relaxed order is enough, since the count guards no other memory.
  if (block) liveAllocations.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void* Allocate(size_t size) {
  for (;;) {
    if (void* const block = TryAllocate(size)) return block;
    const std::new_handler handler = newHandler;
    if (!handler) ThrowOutOfMemory();
    // A handler that returns asks for another try, so it must free memory, install another handler
    // or throw.
    handler();
  }
}

void Deallocate(void* block) {
  // Deleting null is allowed and must not lower the count.
  if (block) liveAllocations.fetch_sub(1, std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

int64_t LiveAllocationCount() { return liveAllocations; }

std::new_handler SetNewHandler(std::new_handler handler) { return newHandler.exchange(handler); }

}  // namespace nuvel

void* operator new(size_t size) { return nuvel::Allocate(size); }
void* operator new[](size_t size) { return nuvel::Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return nuvel::TryAllocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return nuvel::TryAllocate(size);
}
void operator delete(void* block) noexcept { nuvel::Deallocate(block); }
void operator delete[](void* block) noexcept { nuvel::Deallocate(block); }
void operator delete(void* block, size_t) noexcept { nuvel::Deallocate(block); }
void operator delete[](void* block, size_t) noexcept { nuvel::Deallocate(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { nuvel::Deallocate(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { nuvel::Deallocate(block); }
