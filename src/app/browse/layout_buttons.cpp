/*
 * Draws a row of picture buttons at a fixed size and keeps one of them selected. Mouse clicks and
 * arrow keys both end in Select, which stores the index, schedules a repaint and then calls the
 * handler. ButtonRect is the single source of geometry: the widget's size, the hit test and the
 * painting all derive from it.
 */
#include "app/browse/layout_buttons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "toolkit/dialogs/controls.h"

namespace nuvel {
namespace {

constexpr QSize kButtonSize(92, 76);
constexpr int kSpacing = 6;
constexpr QMargins kPictureMargins(8, 8, 8, 8);
constexpr qreal kRingWidth = 3;
constexpr qreal kRingRadius = 3;

}  // namespace

LayoutButtons::LayoutButtons(int controlId, int count, int selected, PicturePainter paintPicture)
    : count_(count), selected_(selected), paintPicture_(std::move(paintPicture)) {
  SetControlId(this, controlId);
  setFocusPolicy(Qt::StrongFocus);
  // QRect::right() is the last column inside the rectangle, hence the + 1. With three buttons the
  // last one starts at 2 * 98 = 196 and ends at 287, so the row is 288 wide.
  setFixedSize(ButtonRect(count - 1).right() + 1, kButtonSize.height());
}

QRect LayoutButtons::ButtonRect(int index) const {
  return {QPoint(index * (kButtonSize.width() + kSpacing), 0), kButtonSize};
}

void LayoutButtons::Select(int index) {
  if (index == selected_) return;
  selected_ = index;
  update();
  // The handler is optional and runs after the new index is stored, so Selection() already gives
  // the new value inside it.
  if (changed_) changed_();
}

void LayoutButtons::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left) {
    // Adding count_ first keeps the left operand of % from going negative: from button 0 of 6, (0
    // + 6 - 1) % 6 is 5.
    Select((selected_ + count_ - 1) % count_);
  } else if (event->key() == Qt::Key_Right) {
    Select((selected_ + 1) % count_);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void LayoutButtons::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int index = 0; index < count_; ++index) {
    if (ButtonRect(index).contains(event->position().toPoint())) Select(index);
  }
}

void LayoutButtons::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int index = 0; index < count_; ++index) PaintButton(painter, index);

  // A pen is centred on its outline, so half its width as inset keeps the whole stroke inside the
  // button.
  constexpr qreal kInset = kRingWidth / 2;
  const QRectF ring = QRectF(ButtonRect(selected_)).adjusted(kInset, kInset, -kInset, -kInset);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(hasFocus() ? palette().highlight() : palette().shadow(), kRingWidth));
  painter.drawRoundedRect(ring, kRingRadius, kRingRadius);
}

void LayoutButtons::PaintButton(QPainter& painter, int index) const {
  QStyleOptionButton option;
  option.palette = palette();
  option.rect = ButtonRect(index);
  option.state =
      QStyle::State_Enabled | (index == selected_ ? QStyle::State_On : QStyle::State_Off);
  style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
  paintPicture_(painter, option.rect - kPictureMargins, index);
}

}  // namespace nuvel
