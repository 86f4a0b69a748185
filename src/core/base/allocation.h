#pragma once

#include <cstdint>
#include <new>
#include <string>

namespace nuvel {

class OutOfMemory : public std::bad_alloc {
 public:
  OutOfMemory() = default;
  explicit OutOfMemory(const std::string& text) { text.copy(text_, sizeof text_ - 1); }
  const char* what() const noexcept override { return text_[0] ? text_ : "Out of memory"; }

 private:
  char text_[80] = {};
};

// The blocks that operator new has handed out and operator delete has not taken back.
int64_t LiveAllocationCount();

// Called while an allocation fails; the first one throws OutOfMemory. Returns the previous handler.
std::new_handler SetNewHandler(std::new_handler handler);

}  // namespace nuvel
