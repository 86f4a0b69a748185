/*
 * Lets the user drag a splitter bar with a rubber band as preview. Press and move place the band
 * through OffsetOf, which keeps the offset inside the splitter's range. Release reports a changed
 * offset through moved_, and the bar itself stays put until Place hands it a new geometry.
 */
#include "app/browse/margin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QStyleOption>

namespace nuvel {

// The band is a child of the client, since a child of this narrow bar would be clipped to it.
Margin::Margin(QWidget* client, int index, std::function<void(int)> moved)
    : QWidget(client),
      index_(index),
      moved_(std::move(moved)),
      band_(new QRubberBand(QRubberBand::Line, client)) {
  setObjectName("Margin");
}

void Margin::Place(const LayoutGeometry& geometry) {
  geometry_ = geometry;
  setGeometry(geometry.Bar(index_));
  setCursor(geometry.IsVertical(index_) ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void Margin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  // The style's flag tells how the panes lie, side by side, so it is set for a vertical bar.
  option.state.setFlag(QStyle::State_Horizontal, geometry_.IsVertical(index_));
  style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

int Margin::OffsetOf(const QMouseEvent& event) const {
  return geometry_.OffsetAt(index_, mapToParent(event.position().toPoint()));
}

void Margin::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  mouseMoveEvent(event);
  band_->raise();
  band_->show();
}

void Margin::mouseMoveEvent(QMouseEvent* event) {
  band_->setGeometry(geometry_.BarAt(index_, OffsetOf(*event)));
}

void Margin::mouseReleaseEvent(QMouseEvent* event) {
  // A hidden band means that no drag is under way, or that hideEvent has ended it; then nothing is
  // reported.
  if (event->button() != Qt::LeftButton || band_->isHidden()) return;
  band_->hide();
  if (const int offset = OffsetOf(*event); offset != geometry_.Offset(index_)) moved_(offset);
}

void Margin::hideEvent(QHideEvent*) { band_->hide(); }

}  // namespace nuvel
