#include "online/attachments/uu_line.h"

#include <cstdint>

namespace nuvel {
namespace {

constexpr uint32_t kSixBits = 0x3F;

// Zero is a grave accent, since blanks at the end of a line do not survive every relay.
char ToCharacter(uint32_t value) {
  value &= kSixBits;
  return value == 0 ? '`' : static_cast<char>(' ' + value);
}

uint32_t ToValue(char c) { return static_cast<uint32_t>(c - ' ') & kSixBits; }

// Some encoders add a check character, and some leave out the padding of the last group.
bool IsLengthFor(size_t byteCount, size_t length) {
  const size_t padded = 1 + (byteCount + 2) / 3 * 4;
  const size_t unpadded = 1 + (byteCount * 4 + 2) / 3;
  return length == padded || length == padded + 1 || length == unpadded;
}

}  // namespace

std::string UuEncodeLine(std::string_view bytes) {
  const auto byteAt = [bytes](size_t at) -> uint32_t {
    return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0;
  };
  std::string line(1 + (bytes.size() + 2) / 3 * 4,
                   ToCharacter(static_cast<uint32_t>(bytes.size())));
  char* out = line.data() + 1;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    const uint32_t group = byteAt(at) << 16 | byteAt(at + 1) << 8 | byteAt(at + 2);
    *out++ = ToCharacter(group >> 18);
    *out++ = ToCharacter(group >> 12);
    *out++ = ToCharacter(group >> 6);
    *out++ = ToCharacter(group);
  }
  return line;
}

size_t UuDecodeLine(std::string_view line, char* bytes) {
  const size_t count = line.empty() ? 0 : ToValue(line.front());
  if (count == 0 || count > kUuLineBytes || !IsLengthFor(count, line.size())) return 0;
  const char* in = line.data() + 1;
  size_t left = count;
  for (; left >= 3; left -= 3, in += 4) {
    const uint32_t group =
        ToValue(in[0]) << 18 | ToValue(in[1]) << 12 | ToValue(in[2]) << 6 | ToValue(in[3]);
    *bytes++ = static_cast<char>(group >> 16);
    *bytes++ = static_cast<char>(group >> 8);
    *bytes++ = static_cast<char>(group);
  }
  if (left >= 1) bytes[0] = static_cast<char>(ToValue(in[0]) << 2 | ToValue(in[1]) >> 4);
  if (left == 2) bytes[1] = static_cast<char>(ToValue(in[1]) << 4 | ToValue(in[2]) >> 2);
  return count;
}

}  // namespace nuvel
