#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace nuvel {

// The bytes that a socket has received and not yet handed on.
class ReceiveBuffer {
 public:
  // With its CR LF.
  static constexpr size_t kMaxLineSize = 2048;

  bool IsEmpty() const { return begin_ == end_; }
  // Whether the bytes that arrive belong to a line that is being dropped.
  bool IsSkipping() const { return skipping_; }

  // Never empty: bytes that nobody has asked for make way.
  std::span<char> Room();
  void Added(size_t count) { end_ += count; }
  void Discard();

  // What these two return is valid until the next Room.
  std::string_view TakeAll();
  // Without its CR LF. A line that is too long is dropped whole.
  std::optional<std::string_view> TakeLine();

 private:
  static constexpr size_t kCapacity = size_t{128} * 1024;

  std::string_view Held() const { return {bytes_.data() + begin_, end_ - begin_}; }

  std::vector<char> bytes_ = std::vector<char>(kCapacity);
  size_t begin_ = 0;
  size_t end_ = 0;
  bool skipping_ = false;
};

}  // namespace nuvel
