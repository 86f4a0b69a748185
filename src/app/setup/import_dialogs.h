#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/setup/other_readers.h"

class QWidget;

namespace nuvel {

inline constexpr std::string_view kSetupCaption = "Nuvel Setup";

struct ImportChoice {
  OtherReader reader = OtherReader::Netscape;
  bool copiesGroups = true;
};

// False, with the choice as it was, when the user cancels.
bool RunAutoInitDlg(QWidget* parent, ImportChoice& choice);

// Asks where the reader's files are. None when the user cancels.
std::optional<std::string> RunGetDirDlg(QWidget* parent, OtherReader reader);

}  // namespace nuvel
