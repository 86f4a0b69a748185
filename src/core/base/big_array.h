/*
 * Holds a large block from malloc and frees it with the matching free. The array can be moved but
 * not copied.
 */
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace nuvel {

// Null for a count of 0. Throws OutOfMemory.
void* AllocateBigArray(size_t elementSize, size_t count);

// A fixed number of uninitialised elements in one block.
template <typename T>
class BigArray {
  // No constructor runs on the elements, so they must be plain bytes.
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  explicit BigArray(size_t count = 0)
      : elements_(static_cast<T*>(AllocateBigArray(sizeof(T), count))), count_(count) {}

  // A moved-from array keeps its count_ but has no block, so it counts as empty.
  size_t Count() const { return elements_ ? count_ : 0; }
  T& operator[](size_t index) { return begin()[index]; }
  const T& operator[](size_t index) const { return begin()[index]; }
  T* begin() { return elements_.get(); }
  T* end() { return begin() + Count(); }
  const T* begin() const { return elements_.get(); }
  const T* end() const { return begin() + Count(); }

 private:
  struct Free {
    void operator()(T* elements) const { std::free(elements); }
  };
  std::unique_ptr<T, Free> elements_;
  size_t count_;
};

}  // namespace nuvel
