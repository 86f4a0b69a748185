#include "core/base/ptr.h"

namespace nuvel {

PtrBase::PtrBase(void* pointer, Destroy destroy)
    : shared_(new PtrBaseX{pointer, 1}), destroy_(destroy) {}

PtrBase::PtrBase(const PtrBase& other) noexcept : shared_(other.shared_), destroy_(other.destroy_) {
  ++shared_->count;
}

PtrBase& PtrBase::operator=(const PtrBase& other) {
  if (this == &other) return *this;
  // The copy lets go of the old pointee last, since `other` may live inside it.
  PtrBase copy(other);
  std::swap(shared_, copy.shared_);
  return *this;
}

void PtrBase::Set(void* pointer, bool deleteOld) {
  if (shared_->count > 1) {
    --std::exchange(shared_, new PtrBaseX{pointer, 1})->count;
    return;
  }
  void* const old = std::exchange(shared_->pointer, pointer);
  if (deleteOld && old != pointer) destroy_(old);
}

void PtrBase::Drop() {
  if (--shared_->count > 0) return;
  destroy_(shared_->pointer);
  delete shared_;
}

}  // namespace nuvel
