#pragma once

#include <QString>
#include <QWidget>

namespace nuvel {

// One line of plain text, cut at the right edge. Its size never depends on the text, so that a
// progress message that changes many times a second asks for a repaint and never for a new layout.
class StatusText : public QWidget {
 public:
  StatusText(int indent, QWidget* parent = nullptr);

  void SetText(const QString& text);
  const QString& Text() const { return text_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int indent_;
  QString text_;
};

}  // namespace nuvel
