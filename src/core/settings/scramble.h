#pragma once

#include <string>
#include <string_view>

// Keeps a text from a casual glance, no more. The key is 16 bytes in hexadecimal; the bytes that it
// lacks count as 0.
namespace nuvel {

std::string Scramble(std::string_view text, std::string_view key);
std::string Unscramble(std::string_view scrambled, std::string_view key);

}  // namespace nuvel
