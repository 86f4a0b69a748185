#include "core/settings/scramble.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "core/base/format.h"

namespace nuvel {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kKeySize = 16;

Bytes FromHex(std::string_view digits) {
  Bytes bytes(digits.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::from_chars(&digits[2 * i], &digits[2 * i] + 2, bytes[i], 16);
  }
  return bytes;
}

void AddKey(Bytes& bytes, std::string_view keyDigits, int sign) {
  Bytes key = FromHex(keyDigits);
  key.resize(kKeySize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] += sign * key[i % kKeySize];
}

}  // namespace

std::string Scramble(std::string_view text, std::string_view key) {
  Bytes bytes(text.begin(), text.end());
  for (size_t i = 1; i < bytes.size(); i += 2) std::swap(bytes[i], bytes[i / 2]);
  for (size_t i = 1; i < bytes.size(); ++i) bytes[i] ^= bytes[i - 1];
  AddKey(bytes, key, +1);
  std::string digits;
  for (const uint8_t byte : bytes) digits += FormatString("%02X", byte);
  return digits;
}

std::string Unscramble(std::string_view scrambled, std::string_view key) {
  Bytes bytes = FromHex(scrambled);
  const int count = static_cast<int>(bytes.size());
  AddKey(bytes, key, -1);
  for (int i = count - 1; i >= 1; --i) bytes[i] ^= bytes[i - 1];
  for (int i = count - 1 - count % 2; i >= 1; i -= 2) std::swap(bytes[i], bytes[i / 2]);
  const std::string text(bytes.begin(), bytes.end());
  return text.substr(0, text.find('\0'));
}

}  // namespace nuvel
