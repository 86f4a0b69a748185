#pragma once

#include <string>
#include <string_view>

namespace nuvel {

// Edits the margins, header fields, page breaks and font of printouts.
void RunPageSetupDlg();

// Between a text in inches and hundredths of an inch.
int ParseMargin(std::string_view text);
std::string FormatMargin(int hundredths);

}  // namespace nuvel
