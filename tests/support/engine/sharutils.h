#pragma once

#include <string>
#include <string_view>

// The other end of an attachment. Both work in the current directory, and throw when the tool
// fails.
namespace nuvel {

// The output of uuencode, from "begin" to "end", with LF line ends.
std::string UuencodeTool(std::string_view bytes, std::string_view name);
// What uudecode makes of a text with either kind of line end.
std::string UudecodeTool(std::string text);

// The same bytes in every run, with every value among them.
std::string NoiseBytes(size_t count);

}  // namespace nuvel
