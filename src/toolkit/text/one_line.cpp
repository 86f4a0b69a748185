/*
 * Turns bytes into characters fit for a single line and paints them into a cell. One replaced
 * character stands for each byte, and the painting step cuts, measures and if need be elides that
 * string.
 */
#include "toolkit/text/one_line.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/system/charset.h"

namespace nuvel {

QChar DisplayChar(char c) {
  const QChar character(AnsiToUnicode(c));
  // Unicode counts the soft hyphen as a format character, so the control test below would let it
  // through.
  if (character == QChar::SoftHyphen) return u'-';
  return character.category() == QChar::Other_Control ? QChar(u' ') : character;
}

QString OneLineForDisplay(std::string_view text) {
  QString line(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = line.data();
  for (const char c : text) *out++ = DisplayChar(c);
  return line;
}

int DrawElidedText(QPainter& painter, const QRect& cell, std::string_view text,
                   Qt::AlignmentFlag align) {
  if (cell.width() <= 0 || text.empty()) return cell.left();
  const QFontMetrics metrics = painter.fontMetrics();
  // No character is narrower than a pixel, so the rest of a huge text need not be measured.
  QString line = OneLineForDisplay(text.substr(0, cell.width()));
  int width = metrics.horizontalAdvance(line);
  if (width > cell.width()) {
    line = metrics.elidedText(line, Qt::ElideRight, cell.width());
    width = metrics.horizontalAdvance(line);
  }
  // In a cell from 10 to 110, a text 40 wide starts at 70 when aligned right.
  const int x = align == Qt::AlignRight ? cell.left() + cell.width() - width : cell.left();
  const int baseline = cell.top() + (cell.height() - metrics.height()) / 2 + metrics.ascent();
  painter.drawText(x, baseline, line);
  return x + width;
}

}  // namespace nuvel
