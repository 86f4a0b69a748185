#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace nuvel {

struct RegexpMatch {
  size_t position;
  size_t length;
};

// A regular expression over bytes, with classes, ".", "*", "+", "?", "^", "$" and backslash
// escapes. Parentheses, braces and "|" stand for themselves.
class TRegexp {
 public:
  explicit TRegexp(std::string_view pattern);

  bool IsValid() const;
  // The first match at or after `start`; its position counts from the beginning of the text.
  std::optional<RegexpMatch> Find(std::string_view text, size_t start = 0) const;

 private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace nuvel
