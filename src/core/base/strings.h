#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

inline constexpr std::string_view kCrLf = "\r\n";

inline std::string CharToString(char c) { return {c}; }

// Takes up to `count` characters off the front of `text`, and answers them.
inline std::string_view TakeFront(std::string_view& text, size_t count) {
  const std::string_view taken = text.substr(0, count);
  text.remove_prefix(taken.size());
  return taken;
}

// Without the blanks, tabs, CRs and LFs at either end.
std::string TrimBlanks(std::string_view text);

// The non-empty pieces between any of the separators. They point into `text`.
std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators);

// The decimal number at the start of the text, after blanks and a sign; 0 when there is none. A
// number beyond the type's range gives the end of the range.
int64_t LeadingNumber(std::string_view text);

// Every LF without a CR before it gets one.
std::string WithCrLf(std::string_view text);

// Every CR and LF becomes a blank.
std::string OnOneLine(std::string_view text);
// Taken by a shell as it stands: in single quotes, each single quote inside written '\''.
std::string ShellQuoted(std::string_view text);

// Every control character but the tab becomes a blank: CR and LF, NUL, and the others too.
std::string PrintableLine(std::string_view text);

// An owned, zero-filled buffer for a call that fills in a terminated text.
class StringCopier {
 public:
  explicit StringCopier(size_t size) : buffer_(size, '\0') {}
  char* Buffer() { return buffer_.data(); }
  size_t Size() const { return buffer_.size(); }
  std::string Str() const { return buffer_.substr(0, buffer_.find('\0')); }

 private:
  std::string buffer_;
};

}  // namespace nuvel
