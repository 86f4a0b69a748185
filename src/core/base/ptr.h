#pragma once

#include <utility>

namespace nuvel {

// What the handles of one pointee share.
struct PtrBaseX {
  void* pointer;
  int count;
};

// A reference-counted handle. The last one to go deletes the pointee.
class PtrBase {
 public:
  PtrBase& operator=(const PtrBase& other);
  explicit operator bool() const { return shared_->pointer != nullptr; }

 protected:
  using Destroy = void (*)(void* pointee);

  PtrBase(void* pointer, Destroy destroy);
  PtrBase(const PtrBase& other) noexcept;
  ~PtrBase() { Drop(); }

  void* Raw() const { return shared_->pointer; }
  void Set(void* pointer, bool deleteOld);

 private:
  void Drop();

  PtrBaseX* shared_;
  Destroy destroy_;
};

template <typename T, bool kIsArray>
class TypedPtr : public PtrBase {
 public:
  explicit TypedPtr(T* pointer = nullptr) : PtrBase(pointer, &DestroyPointee) {}

  T* Get() const { return static_cast<T*>(Raw()); }
  T& operator*() const { return *Get(); }
  T* operator->() const { return Get(); }
  T& operator[](long index) const { return Get()[index]; }

  // Other handles of the old pointee keep it.
  void Set(T* pointer, bool deleteOld) { PtrBase::Set(pointer, deleteOld); }
  void Reset(T* pointer = nullptr) { Set(pointer, true); }
  // Empties this handle without deleting the pointee.
  T* Release() {
    T* const pointer = Get();
    Set(nullptr, false);
    return pointer;
  }

 private:
  static void DestroyPointee(void* pointee) {
    if constexpr (kIsArray) {
      delete[] static_cast<T*>(pointee);
    } else {
      delete static_cast<T*>(pointee);
    }
  }
};

template <typename T>
using Ptr = TypedPtr<T, false>;
template <typename T>
using PtrA = TypedPtr<T, true>;

template <typename T, typename... Args>
Ptr<T> MakePtr(Args&&... args) {
  return Ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace nuvel
