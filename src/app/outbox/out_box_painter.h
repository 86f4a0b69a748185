/*
 * Declares the painter of the out-box list and the column numbers that it shares with the client
 * and the header.
 */
#pragma once

#include "online/outbox/out_box.h"
#include "toolkit/lists/icon_row.h"
#include "toolkit/lists/list_painter.h"

namespace nuvel {

class HeaderWin;

// Also indexes the client's table of titles. The count must stay last, as it sizes that table.
enum OutBoxColumn { kStatusColumn, kSubjectColumn, kToColumn, kDateColumn, kOutBoxColumnCount };

// Draws the out-box's messages under the columns of a header.
class OutBoxPainter : public ListPainter {
 public:
  OutBoxPainter(OutBox& outBox, const HeaderWin& header);

  int IconsWidth() const { return icons_.Width(); }

  void DrawRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
               const QRect& paintRect) override;
  void AdjustRowHeight(int& rowHeight, int normalHeight, int boldHeight) override;
  int RowsWidth() const override;

 private:
  static QColor TextColor(OutBoxStatus status, RowState state);

  // Borrowed, like the header: both must outlive the painter.
  OutBox& outBox_;
  const HeaderWin& header_;
  IconRow icons_;
};

}  // namespace nuvel
