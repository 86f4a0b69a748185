/*
 * Declares the painter that a list asks for row heights and for the drawing of its articles. The
 * private helpers divide the work on a row, such as its status and its subject, and read from a
 * list view and a header that the painter does not own.
 */
#pragma once

#include "toolkit/lists/icon_row.h"
#include "toolkit/lists/list_painter.h"

namespace nuvel {

class ArticleListWinView;
class HeaderWin;
struct ArticleItem;

// Draws the rows of the article list in the columns of its header.
class ArticleRowPainter : public ListPainter {
 public:
  // kColumnCount must stay last: the columns before it are numbered 0 to 2, which makes it 3.
  enum Column { kStatus, kSubject, kDate, kColumnCount };
  enum class IconGroup { Marked, Watch, Keep, Body, Thread };

  ArticleRowPainter(const ArticleListWinView& rows, const HeaderWin& header);

  int MinStatusWidth() const;
  std::optional<IconGroup> IconGroupAt(int x) const;

  void DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
               const QRect& paintRect) override;
  // Also reads the colours again.
  RowMetrics GetRowHeight() override;
  void AdjustRowHeight(int& rowHeight, int normalHeight, int boldHeight) override;
  int RowsWidth() const override;

 private:
  QColor TextColor(const ArticleItem& item, RowState state) const;
  void DrawStatus(QPainter& painter, QRect cell, const ArticleItem& item, int articles) const;
  void DrawSubject(QPainter& painter, QRect cell, const ArticleItem& item) const;
  void DrawFollowUp(QPainter& painter, QRect cell, const ArticleItem& item) const;

  // Both are held by reference, so the view and the header must outlive the painter.
  const ArticleListWinView& rows_;
  const HeaderWin& header_;
  IconRow icons_;
  QColor normalColor_;
  QColor unreadColor_;
  QColor selectedUnreadColor_;
};

}  // namespace nuvel
