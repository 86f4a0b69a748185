#pragma once

#include <QWidget>
#include <functional>

#include "app/browse/layout_table.h"

class QRubberBand;

namespace nuvel {

// A splitter bar. While it is dragged a band shows where it would come to rest.
class Margin : public QWidget {
 public:
  static constexpr int kThickness = 5;

  // `moved` gets the new offset at the end of a drag.
  Margin(QWidget* client, int index, std::function<void(int offset)> moved);

  void Place(const LayoutGeometry& geometry);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int OffsetOf(const QMouseEvent& event) const;

  int index_;
  std::function<void(int)> moved_;
  LayoutGeometry geometry_{0, {}, kThickness, kDefaultOffsets};
  QRubberBand* band_;
};

}  // namespace nuvel
