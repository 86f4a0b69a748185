#pragma once

#include <optional>

#include "app/browse/layout_table.h"

class QPainter;

namespace nuvel {

// A browse window in miniature. Without an arrangement its places are blank.
void PaintLayoutPicture(QPainter& painter, const QRect& rect, int layout,
                        std::optional<int> arrangement);

// Each kind of pane has a colour and a pattern of its own.
void PaintPanePicture(QPainter& painter, const QRect& rect, std::optional<PaneKind> kind);

}  // namespace nuvel
