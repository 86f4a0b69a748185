/*
 * Searches with a lower-cased pattern, comparing from its last character backwards and skipping
 * ahead by a table built once for each pattern.
 */
#include "core/text/string_finder.h"

#include <algorithm>

#include "platform/system/charset.h"

namespace nuvel {

StringFinder::StringFinder(std::string_view pattern) : pattern_(AnsiLower(pattern)) {
  shift_.fill(pattern_.size());
  for (size_t i = 0; i < pattern_.size(); ++i) shift_[pattern_[i] & 0xFF] = pattern_.size() - 1 - i;
}

// Boyer and Moore's bad-character rule.
std::optional<size_t> StringFinder::Find(std::string_view text) const {
  if (pattern_.empty()) return std::nullopt;
  const size_t last = pattern_.size() - 1;
  for (size_t at = last, matched = 0; at < text.size();) {
    const char c = AnsiLower(text[at]);
    if (c != pattern_[last - matched]) {
      // The position has gone back by matched, so a step of at least matched + 1 is needed to move
      // the pattern on.
      at += std::max(shift_[c & 0xFF], matched + 1);
      matched = 0;
    } else if (matched == last) {
      return at;
    } else {
      --at;
      ++matched;
    }
  }
  return std::nullopt;
}

}  // namespace nuvel
