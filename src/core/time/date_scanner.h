#pragma once

#include <optional>
#include <string_view>

#include "core/grammar/scanner.h"

namespace nuvel {

// A number, or a zone's offset in seconds and whether daylight saving is in effect.
struct DATESTYPE {
  int value;
  bool flag;
};

// The tokens of header_date.grammar.
class DATEScanner final : public GScanner<DATESTYPE> {
 public:
  explicit DATEScanner(std::string_view text);

  int Lex() override;

 private:
  int NumberToken();
  int WordToken();
  // None for a comment that is to be skipped.
  std::optional<int> CommentToken();
};

}  // namespace nuvel
