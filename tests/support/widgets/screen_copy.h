#pragma once

class QWidget;

namespace nuvel {

// Lets the window paint what it has been asked to, and tells whether the screen then shows what a
// complete repaint would. That catches whatever a partial repaint or a scroll has left stale.
bool ScreenIsUpToDate(QWidget& window);

}  // namespace nuvel
