#pragma once

#include <optional>
#include <string>

class QWidget;

namespace nuvel {

// Asks for the news server's password, and stores it when the user wants it remembered. None when
// the user cancels.
std::optional<std::string> RunPasswordDlg(QWidget* parent);

}  // namespace nuvel
