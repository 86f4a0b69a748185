/*
 * Paints a pane's zoom button as a header section with a small window glyph on it, and sends the
 * zoom command to the pane when clicked. The button doesn't change its own state on a click: the
 * glyph and tooltip follow SetZoomed, which its owner calls.
 */
#include "app/browse/min_max_win.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include "platform/desktop/command_target.h"

namespace nuvel {
namespace {

constexpr int kWidth = 22;
constexpr QSize kMaximizeSize(10, 10);
constexpr QSize kRestoreSize(8, 8);
constexpr int kRestoreShift = 3;
constexpr int kTitleBarHeight = 2;

void DrawWindowGlyph(QPainter& painter, const QRect& window, const QPalette& palette) {
  painter.fillRect(window, palette.buttonText());
  // The deeper inset at the top leaves a title bar two pixels high; the other sides keep a
  // one-pixel frame.
  painter.fillRect(window.adjusted(1, kTitleBarHeight, -1, -1), palette.base());
}

}  // namespace

MinMaxWin::MinMaxWin(QWidget* pane) : QAbstractButton(pane) {
  // A click must not take the focus away from the pane's main child.
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  setFixedWidth(kWidth);
  // With its own height ignored, the button takes that of the layout row it shares with the
  // header.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  SetZoomed(false);
  connect(this, &QAbstractButton::clicked, this, [pane] { SendCommand(pane, CM_ZOOMPANE); });
}

void MinMaxWin::SetZoomed(bool zoomed) {
  zoomed_ = zoomed;
  setToolTip(zoomed ? "Show All Panes" : "Zoom Pane");
  update();
}

void MinMaxWin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintBackground(painter);
  PaintGlyph(painter);
}

void MinMaxWin::PaintBackground(QPainter& painter) const {
  QStyleOptionHeader option;
  option.initFrom(this);
  option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
  option.position = QStyleOptionHeader::OnlyOneSection;
  style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
}

void MinMaxWin::PaintGlyph(QPainter& painter) const {
  if (isDown()) painter.translate(1, 1);
  QRect window({}, zoomed_ ? kRestoreSize : kMaximizeSize);
  window.moveCenter(rect().center());
  if (zoomed_) {
    // Two overlapping windows stand for restoring. The front one moves one pixel down and left,
    // and the back one, three pixels up and right of it, is drawn first so that the front covers
    // it.
    window.translate(-1, 1);
    DrawWindowGlyph(painter, window.translated(kRestoreShift, -kRestoreShift), palette());
  }
  DrawWindowGlyph(painter, window, palette());
}

}  // namespace nuvel
