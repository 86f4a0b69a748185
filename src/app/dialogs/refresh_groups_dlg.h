#pragma once

class QWidget;

namespace nuvel {

// Asks what is to become of extinct groups, and queues the fetch of the complete group list.
void RunRefreshGroupsDlg(QWidget* parent);

}  // namespace nuvel
