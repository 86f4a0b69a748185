#pragma once

#include <QString>
#include <string_view>

class QPainter;
class QRect;

namespace nuvel {

// The character that stands for a byte on the screen: a blank for one that has no glyph.
QChar DisplayChar(char c);

// One QChar for each byte, and none that would break the line or move along it.
QString OneLineForDisplay(std::string_view text);

// Writes in the painter's font and pen, centred on the cell's height. What does not fit is elided.
// Returns the x behind the text.
int DrawElidedText(QPainter& painter, const QRect& cell, std::string_view text,
                   Qt::AlignmentFlag align = Qt::AlignLeft);

}  // namespace nuvel
