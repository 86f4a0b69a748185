#pragma once

#include <utility>

namespace nuvel {

// The one place through which a service of the machine is reached. `Service::Native()` answers
// unless a `Seam<Service>` is alive.
template <typename Service>
class Seam {
 public:
  explicit Seam(Service& service) : previous_(std::exchange(installed_, &service)) {}
  ~Seam() { installed_ = previous_; }
  Seam(const Seam&) = delete;
  Seam& operator=(const Seam&) = delete;

  static Service& Current() { return installed_ ? *installed_ : Service::Native(); }

 private:
  static inline Service* installed_ = nullptr;
  Service* previous_;
};

}  // namespace nuvel
