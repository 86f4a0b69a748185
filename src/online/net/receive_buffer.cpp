#include "online/net/receive_buffer.h"

#include <cstring>
#include <utility>

#include "core/base/strings.h"

namespace nuvel {

std::span<char> ReceiveBuffer::Room() {
  if (Held().size() == kCapacity) Discard();
  std::memmove(bytes_.data(), bytes_.data() + begin_, end_ - begin_);
  end_ -= std::exchange(begin_, 0);
  return std::span(bytes_).subspan(end_);
}

void ReceiveBuffer::Discard() {
  begin_ = end_;
  skipping_ = false;
}

std::string_view ReceiveBuffer::TakeAll() {
  const std::string_view held = Held();
  Discard();
  return held;
}

std::optional<std::string_view> ReceiveBuffer::TakeLine() {
  for (size_t length; (length = Held().find(kCrLf)) != std::string_view::npos;) {
    const std::string_view line = Held().substr(0, length);
    begin_ += length + kCrLf.size();
    if (!std::exchange(skipping_, false) && length + kCrLf.size() <= kMaxLineSize) return line;
  }
  if (Held().size() >= kMaxLineSize) {
    skipping_ = true;
    begin_ = end_ - 1;  // The last byte may be the CR.
  }
  return std::nullopt;
}

}  // namespace nuvel
