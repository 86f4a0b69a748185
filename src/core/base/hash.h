#pragma once

#include <cstdint>
#include <string_view>

#include "core/base/bytes.h"

namespace nuvel {

inline uint16_t HashString(std::string_view text) {
  uint16_t hash = 0;
  for (const unsigned char byte : text) hash = static_cast<uint16_t>(hash * 37 + byte);
  return hash;
}

// One or two bytes are their own hash.
inline uint16_t HashBytes(std::string_view bytes) {
  return bytes.size() == 2 ? LoadLe<uint16_t>(bytes.data()) : HashString(bytes);
}

// By unsigned bytes: -1, 0 or 1.
inline int StringCompare(std::string_view a, std::string_view b) { return (a > b) - (a < b); }

}  // namespace nuvel
