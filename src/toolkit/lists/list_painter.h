#pragma once

#include <QColor>
#include <QFont>
#include <string_view>

class QPainter;
class QRect;

namespace nuvel {

struct RowState {
  bool isCurrent = false;
  bool isSelected = false;
  bool isActive = false;

  // Whether the row has the highlight colour behind it.
  bool IsHighlighted() const { return isSelected && isActive; }
};

struct RowMetrics {
  int rowHeight = 1;
  int averageCharWidth = 1;
};

// Draws the rows of a ListBrowser, one at a time, in the two list fonts of the settings.
class ListPainter {
 public:
  enum class RowFont { Normal, Bold };

  virtual ~ListPainter() = default;

  // The background, DrawRow and the focus rectangle.
  virtual void PaintRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
                        const QRect& paintRect);
  // Reads the fonts again. The browser asks when it first needs to know, and on Remeasure.
  virtual RowMetrics GetRowHeight();
  // The painter's pen starts in the colour for plain text on the row's background.
  virtual void DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
                       const QRect& paintRect);
  // A painter with icons raises the height here. The padding is added afterwards.
  virtual void AdjustRowHeight(int& /*rowHeight*/, int /*normalHeight*/, int /*boldHeight*/) {}
  // How wide a row must be for every column to show whole; 0 where any width will do.
  virtual int RowsWidth() const { return 0; }

 protected:
  ListPainter();

  const QFont& Font(RowFont which) const { return FaceOf(which).font; }
  QColor FontColor(RowFont which) const { return FaceOf(which).color; }
  int AverageCharWidth() const { return normal_.charWidth; }
  int TextWidth(std::string_view text, RowFont which = RowFont::Normal) const;
  // The widest that a date column's text can be in the normal font, in the dates' format now.
  int DateTextWidth() const;
  static QColor HighlightTextColor();

  // Writes one line with the painter's pen into a cell that is as high as the row. What does not
  // fit is elided. Returns the x behind the text.
  int DrawText(QPainter& painter, const QRect& cell, std::string_view text,
               RowFont which = RowFont::Normal, Qt::AlignmentFlag align = Qt::AlignLeft) const;

 private:
  struct Face {
    QFont font;
    QColor color;
    int height = 0;
    int charWidth = 1;
  };

  const Face& FaceOf(RowFont which) const { return which == RowFont::Bold ? bold_ : normal_; }
  void LoadFonts();

  Face normal_;
  Face bold_;
};

}  // namespace nuvel
