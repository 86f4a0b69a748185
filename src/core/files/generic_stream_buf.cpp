/*
 * Carries bytes between a standard stream and the derived class's raw transfers through one array,
 * used for reading or for writing as the mode says.
 */
#include "core/files/generic_stream_buf.h"

namespace nuvel {

GenericStreamBuf::int_type GenericStreamBuf::underflow() {
  if (mode_ != Mode::Input) return traits_type::eof();
  const size_t count = RawRead(buffer_.data(), buffer_.size());
  setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
  return count > 0 ? traits_type::to_int_type(buffer_[0]) : traits_type::eof();
}

GenericStreamBuf::int_type GenericStreamBuf::overflow(int_type c) {
  if (mode_ != Mode::Output) return traits_type::eof();
  const auto pending = static_cast<size_t>(pptr() - pbase());
  // Before the first call there is no put area, so pending is 0 and this only sets one up.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (pending > 0 && !RawWrite(buffer_.data(), pending)) return traits_type::eof();
  return c == traits_type::eof() ? traits_type::not_eof(c) : sputc(traits_type::to_char_type(c));
}

int GenericStreamBuf::sync() {
  return pptr() == pbase() || overflow(traits_type::eof()) != traits_type::eof() ? 0 : -1;
}

}  // namespace nuvel
