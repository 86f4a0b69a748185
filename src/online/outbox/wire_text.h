#pragma once

#include <iosfwd>
#include <string_view>

// Text as NNTP and SMTP carry it.
namespace nuvel {

enum class Wrapping { Off, On };

// Writes one line with its CR LF, doubling a "." at its start.
void WriteWireLine(std::ostream& out, std::string_view line);

// Writes the lines of a text. With wrapping, those that are not quotations are broken at blanks to
// fit the LineLength setting; a word is never broken.
void WriteWrappedText(std::ostream& out, std::string_view text, Wrapping wrapping);

// Writes the lines of a header, folding at blanks those that are longer than a server must accept.
// A control character but the tab becomes a blank: a NUL could cut a value short at its reader.
void WriteFoldedHeader(std::ostream& out, std::string_view header);

}  // namespace nuvel
