#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Formatting in the manner of printf, but by the arguments' own types: "%d", "%lu" and "%08lx" take
// any integer, "%.300s" any text. Text from outside is an argument, never the format.
namespace nuvel {

class FormatArg {
 public:
  FormatArg(std::string_view text) : isText_(true), text_(text) {}
  FormatArg(const std::string& text) : isText_(true), text_(text) {}
  FormatArg(const char* text) : isText_(true), text_(text ? text : "") {}
  template <std::integral Integer>
  FormatArg(Integer number) : number_(static_cast<int64_t>(number)) {}

  bool IsText() const { return isText_; }
  std::string_view Text() const { return text_; }
  int64_t Number() const { return number_; }

 private:
  bool isText_ = false;
  std::string_view text_;
  int64_t number_ = 0;
};

using FormatArgs = std::initializer_list<FormatArg>;

inline constexpr size_t kMaxFormattedLength = 541;

std::string VFormatWhole(std::string_view format, FormatArgs args);
std::string VFormatString(std::string_view format, FormatArgs args);
std::string VFormatResString(int formatId, FormatArgs args);

// Of any length: for paths, records and whatever else must not be cut.
template <typename... Args>
std::string FormatWhole(std::string_view format, const Args&... args) {
  return VFormatWhole(format, {FormatArg(args)...});
}

// Cut to kMaxFormattedLength.
template <typename... Args>
std::string FormatString(std::string_view format, const Args&... args) {
  return VFormatString(format, {FormatArg(args)...});
}

template <typename... Args>
std::string FormatResString(int formatId, const Args&... args) {
  return VFormatResString(formatId, {FormatArg(args)...});
}

// Copies at most size - 1 characters and a terminator; nothing when size is 0.
char* StrCopyN(char* destination, std::string_view source, size_t size);

// Returns the number of characters written before the terminator.
template <typename... Args>
size_t StrFormatN(char* destination, size_t size, std::string_view format, const Args&... args) {
  if (size == 0) return 0;
  return std::string_view(StrCopyN(destination, FormatWhole(format, args...), size)).size();
}

}  // namespace nuvel
