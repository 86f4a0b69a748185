#pragma once

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace nuvel {

// The width that a list needs to show a line of text this wide whole, with its frame and room for
// its vertical scroll bar.
inline int ListWidthForText(const QAbstractScrollArea& list, int textWidth) {
  return textWidth + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
}

}  // namespace nuvel
