#pragma once

#include <QWidget>
#include <functional>

namespace nuvel {

// A row of picture buttons of which one is selected. The row takes the focus as a whole, and the
// arrow keys move its selection round.
class LayoutButtons : public QWidget {
 public:
  using PicturePainter = std::function<void(QPainter&, const QRect&, int index)>;

  LayoutButtons(int controlId, int count, int selected, PicturePainter paintPicture);

  int Selection() const { return selected_; }
  void OnSelectionChanged(std::function<void()> handler) { changed_ = std::move(handler); }
  QRect ButtonRect(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Select(int index);
  void PaintButton(QPainter& painter, int index) const;

  int count_;
  int selected_;
  PicturePainter paintPicture_;
  std::function<void()> changed_;
};

}  // namespace nuvel
