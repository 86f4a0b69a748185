#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace nuvel {

// The string id of an error without a message of its own.
inline constexpr int kInternalError = -1;

// The program's exception. Its code holds a category (bits 31-24), the module that raised it
// (23-15) and a number (14-0).
class XError : public std::runtime_error {
 public:
  XError(uint32_t code, int stringId) : XError(code, stringId, Text(code, stringId)) {}
  XError(uint32_t code, int stringId, const std::string& text)
      : std::runtime_error(text), code_(code), stringId_(stringId) {}

  static std::string Text(uint32_t code, int stringId);

  uint32_t Code() const { return code_; }
  int StringId() const { return stringId_; }
  unsigned Category() const { return code_ >> 24; }
  unsigned Module() const { return (code_ >> 15) & 0x1FF; }
  unsigned Number() const { return code_ & 0x7FFF; }

  std::unique_ptr<XError> Clone() const { return std::make_unique<XError>(*this); }
  [[noreturn]] void Throw() const { throw XError(*this); }

 private:
  uint32_t code_;
  int stringId_;
};

}  // namespace nuvel
