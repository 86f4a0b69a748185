#pragma once

class QDialog;

namespace nuvel {

inline constexpr int kCommonDialogHelp = 1038;

// Gives one of Qt's own dialogs a Help button of that id. The button and F1 ask for the context.
void AddHelpButton(QDialog& dialog, int helpContext);

}  // namespace nuvel
