#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The numbers of every file format are little-endian.
namespace nuvel {

static_assert(std::endian::native == std::endian::little);

template <typename Integer>
Integer LoadLe(const char* bytes) {
  Integer value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Name the width at the call: StoreLe<uint16_t>(bytes + 28, lineLength).
template <typename Integer>
void StoreLe(char* bytes, std::type_identity_t<Integer> value) {
  std::memcpy(bytes, &value, sizeof value);
}

inline int PopCount32(uint32_t bits) { return std::popcount(bits); }

}  // namespace nuvel
