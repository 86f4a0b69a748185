#include "toolkit/lists/list_painter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "core/base/format.h"
#include "core/settings/settings.h"
#include "toolkit/lists/date_fmt.h"
#include "toolkit/text/fonts.h"
#include "toolkit/text/one_line.h"

namespace nuvel {
namespace {

constexpr int kRowPadding = 4;
// Late on a two-digit day in each month of a year, so that every month's name is measured.
constexpr int64_t kLateInJanuary = 949'017'600 + 23 * 3600;  // 28 Jan 2000 23:00 GMT
constexpr int64_t kMonthApart = int64_t{30} * 24 * 3600;
constexpr int kMonths = 12;
constexpr int kLightEdge = 160;  // Per cent of the highlight colour's brightness.
constexpr float kFocusTint = 0.12F;

QColor SystemColor(QPalette::ColorRole role) {
  return QGuiApplication::palette().color(QPalette::Active, role);
}

void DrawFocusRect(QPainter& painter, RowState state, const QRect& rowRect) {
  const QColor highlight = SystemColor(QPalette::Highlight);
  const QColor edge = state.IsHighlighted() ? highlight.lighter(kLightEdge) : highlight;
  for (const int y : {rowRect.top(), rowRect.bottom()}) {
    painter.fillRect(rowRect.left(), y, rowRect.width(), 1, edge);
  }
  for (const int x : {rowRect.left(), rowRect.right()}) {
    painter.fillRect(x, rowRect.top(), 1, rowRect.height(), edge);
  }
}

// A faint tint keeps the current row of a list without the focus easy to find.
void FillRow(QPainter& painter, RowState state, const QRect& rowRect) {
  QColor highlight = SystemColor(QPalette::Highlight);
  painter.fillRect(rowRect, state.IsHighlighted() ? highlight : SystemColor(QPalette::Base));
  if (state.isCurrent && state.isSelected && !state.isActive) {
    highlight.setAlphaF(kFocusTint);
    painter.fillRect(rowRect, highlight);
  }
}

}  // namespace

ListPainter::ListPainter() { LoadFonts(); }

void ListPainter::PaintRow(QPainter& painter, int row, RowState state, const QRect& rowRect,
                           const QRect& paintRect) {
  FillRow(painter, state, rowRect);
  painter.setPen(state.IsHighlighted() ? HighlightTextColor() : normal_.color);
  DrawRow(painter, row, state, rowRect, paintRect);
  if (state.isCurrent) DrawFocusRect(painter, state, rowRect);
}

RowMetrics ListPainter::GetRowHeight() {
  LoadFonts();
  int rowHeight = std::max(normal_.height, bold_.height);
  AdjustRowHeight(rowHeight, normal_.height, bold_.height);
  return {rowHeight + kRowPadding, AverageCharWidth()};
}

void ListPainter::DrawRow(QPainter& painter, int row, RowState, const QRect& rowRect,
                          const QRect&) {
  DrawText(painter, rowRect, FormatString("record %ld", row));
}

int ListPainter::TextWidth(std::string_view text, RowFont which) const {
  return QFontMetrics(Font(which)).horizontalAdvance(OneLineForDisplay(text));
}

int ListPainter::DateTextWidth() const {
  int widest = 0;
  for (int month = 0; month < kMonths; ++month) {
    widest = std::max(widest, TextWidth(DateFmt::ColumnText(kLateInJanuary + month * kMonthApart)));
  }
  return widest;
}

QColor ListPainter::HighlightTextColor() { return SystemColor(QPalette::HighlightedText); }

int ListPainter::DrawText(QPainter& painter, const QRect& cell, std::string_view text,
                          RowFont which, Qt::AlignmentFlag align) const {
  painter.setFont(Font(which));
  return DrawElidedText(painter, cell, text, align);
}

void ListPainter::LoadFonts() {
  const auto load = [](SettingId id) {
    const FontStyle style = FontStyle::FromText(GetStringSetting(id));
    const QFont font = CreateFont(style);
    return Face{font, GetColor(style), QFontMetrics(font).lineSpacing(), AverageCharWidthOf(font)};
  };
  normal_ = load(SettingId::BrowserNormalFont);
  bold_ = load(SettingId::BrowserBoldFont);
}

}  // namespace nuvel
