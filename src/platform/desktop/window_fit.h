#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace nuvel {

// What the window manager draws around a top-level window; nothing until it has framed it.
QMargins DecorationOf(const QWidget& window);

// The place for a window of `size` whose frame adds `decoration`, as near to `frameTopLeft` as lets
// the whole frame lie in `room`; the window is made smaller where it cannot fit otherwise.
QRect FitInto(const QRect& room, QPoint frameTopLeft, QSize size, const QMargins& decoration);

}  // namespace nuvel
