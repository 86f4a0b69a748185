/*
 * Converts between a window's own rectangle and the one that includes its frame.
 */
#include "platform/desktop/window_fit.h"

#include <QWidget>
#include <algorithm>

namespace nuvel {

QMargins DecorationOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

QRect FitInto(const QRect& room, QPoint frameTopLeft, QSize size, const QMargins& decoration) {
  // Shrinking comes first: the framed size then fits the room, so neither clamp below gets an
  // upper bound under its lower one. A room 1000 wide from 0 and a frame of 800 allow 0 to 200.
  const QSize fitted = size.boundedTo(room.size().shrunkBy(decoration));
  const QSize framed = fitted.grownBy(decoration);
  const int left = std::clamp(frameTopLeft.x(), room.left(), room.right() + 1 - framed.width());
  const int top = std::clamp(frameTopLeft.y(), room.top(), room.bottom() + 1 - framed.height());
  return {QPoint(left + decoration.left(), top + decoration.top()), fitted};
}

}  // namespace nuvel
