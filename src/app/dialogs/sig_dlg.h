#pragma once

class QWidget;

namespace nuvel {

// Edits the signatures and chooses the default one. Nothing is written before OK.
void RunSigDlg(QWidget* parent);

}  // namespace nuvel
