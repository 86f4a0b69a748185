#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nuvel {

// Finds one pattern in many texts, without regard to case.
class StringFinder {
 public:
  explicit StringFinder(std::string_view pattern);

  // Where the first match starts. An empty pattern is never found.
  std::optional<size_t> Find(std::string_view text) const;
  // Lower-cased.
  const std::string& Pattern() const { return pattern_; }

 private:
  std::string pattern_;
  std::array<size_t, 256> shift_;
};

}  // namespace nuvel
