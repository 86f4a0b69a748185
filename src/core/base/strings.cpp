/*
 * Stateless helpers that scan or rewrite text byte by byte.
 */
#include "core/base/strings.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace nuvel {

std::string TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  for (size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
    const size_t end = text.find_first_of(separators, start);
    // For the last word `end` is npos; substr cuts the length at the end of the text, and the
    // search from npos then ends the loop.
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return words;
}

int64_t LeadingNumber(std::string_view text) {
  // In a text of nothing but blanks the search gives npos, which min brings down to the size.
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  // from_chars takes a minus but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  int64_t number = 0;
  // Without digits `number` keeps its 0. It is also left alone when out of range, so that case
  // needs its own answer.
  if (std::from_chars(text.begin(), text.end(), number).ec != std::errc::result_out_of_range) {
    return number;
  }
  using Limits = std::numeric_limits<int64_t>;
  return text.starts_with('-') ? Limits::min() : Limits::max();
}

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    // Looks at what has been written, so "\r\n" stays and "\n\n" becomes "\r\n\r\n".
    if (c == '\n' && !result.ends_with('\r')) result += '\r';
    result += c;
  }
  return result;
}

std::string OnOneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string PrintableLine(std::string_view text) {
  constexpr unsigned char kDelete = 0x7F;
  std::string line(text);
  for (char& c : line) {
    // Where char is signed, bytes from 0x80 up would compare below ' ' and be blanked.
    const auto code = static_cast<unsigned char>(c);
    if ((code < ' ' && c != '\t') || code == kDelete) c = ' ';
  }
  return line;
}

}  // namespace nuvel
