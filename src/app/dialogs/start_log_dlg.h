#pragma once

class QWidget;

namespace nuvel {

// Edits the options of the debug log.
void RunStartLogDlg(QWidget* parent);

}  // namespace nuvel
