#pragma once

#include <unistd.h>

namespace nuvel {

// Closes a file descriptor at the end of its life. A negative one stands for none.
class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  ~Descriptor() {
    if (number_ >= 0) close(number_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return number_; }

 private:
  int number_;
};

}  // namespace nuvel
