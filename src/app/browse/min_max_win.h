#pragma once

#include <QAbstractButton>

namespace nuvel {

// A pane's zoom button. It looks like a part of the header beside it, and sends CM_ZOOMPANE.
class MinMaxWin : public QAbstractButton {
 public:
  explicit MinMaxWin(QWidget* pane);

  void SetZoomed(bool zoomed);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBackground(QPainter& painter) const;
  void PaintGlyph(QPainter& painter) const;

  bool zoomed_ = false;
};

}  // namespace nuvel
