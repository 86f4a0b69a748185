#pragma once

#include <array>
#include <streambuf>

namespace nuvel {

// A stream buffer for one direction whose raw transfers are two virtual operations.
class GenericStreamBuf : public std::streambuf {
 public:
  enum class Mode { Input, Output };

  explicit GenericStreamBuf(Mode mode) : mode_(mode) {}

 protected:
  // Delivers up to n bytes; 0 at the end.
  virtual size_t RawRead(char* /*buffer*/, size_t /*n*/) { return 0; }
  virtual bool RawWrite(const char* /*bytes*/, size_t /*n*/) { return false; }

  int_type underflow() override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  Mode mode_;
  std::array<char, 4096> buffer_;
};

}  // namespace nuvel
