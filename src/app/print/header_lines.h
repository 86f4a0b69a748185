#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

class MSGScanner;

// Stands above each article that is printed or saved.
inline constexpr std::string_view kArticleRule = "========";

// How much of a header is printed or saved. The numbers are those of the settings.
enum class HeaderChoice { None, MainFields, AllFields };

// What the dialogs call the choices.
inline const std::vector<std::string_view> kHeaderChoiceTexts = {
    "N&o fields (body only)", "Newsgroups, S&ubject, From and Date", "&All header fields"};

struct HeaderLine {
  std::string name;  // With its colon and the blanks behind that.
  std::string value;
};

// A number out of range stands for the nearest choice.
HeaderChoice HeaderChoiceOf(int number);

// Reads the whole header, whatever the choice. A main field that is missing has an empty value.
std::vector<HeaderLine> ReadHeaderLines(MSGScanner& scanner, HeaderChoice choice);

}  // namespace nuvel
