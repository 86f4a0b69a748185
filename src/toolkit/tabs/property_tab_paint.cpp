/*
 * Draws the tab strip through the current style, using the places that rows_ gives. paintEvent
 * sets the order: frame, rows from the back, selected tab, arrows, then the frame once more over
 * the page area. PaintTab draws a tab's shape and leaves the text and focus mark to PaintCaption.
 * Nothing here changes the layout, so rows_ must be up to date before a repaint.
 */
#include <QStyleOption>
#include <QStylePainter>

#include "toolkit/tabs/property_tab.h"

namespace nuvel {
namespace {

constexpr int kLoweredBy = 2;
constexpr QMargins kAroundCaption(4, 3, 4, 3);

}  // namespace

void TPropertyTab::paintEvent(QPaintEvent*) {
  if (Count() == 0) return;
  QStylePainter painter(this);
  PaintFrame(painter);
  // From the back to the front, since a tab reaches a little into the row before it.
  for (int level = rows_.RowCount() - 1; level >= 0; --level) {
    for (int i = 0; i < Count(); ++i) {
      if (i != current_ && rows_.PlaceOf(i).level == level) PaintTab(painter, i);
    }
  }
  PaintTab(painter, current_);
  if (rows_.HasArrows()) PaintArrows(painter);
  // Styles count on the tab bar's edge to cut off what they draw below a tab.
  painter.setClipRect(rect().adjusted(0, BandHeight(), 0, 0));
  PaintFrame(painter);
}

void TPropertyTab::PaintFrame(QStylePainter& painter) const {
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  // The frame reaches up into the band by the overlap the style wants, so that the selected tab
  // can join it.
  frame.rect.setTop(BandHeight() - style()->pixelMetric(QStyle::PM_TabBarBaseOverlap));
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

void TPropertyTab::PaintTab(QStylePainter& painter, int index) const {
  QStyleOptionTab tab;
  tab.initFrom(this);
  tab.rect = TabRect(index);
  tab.features = QStyleOptionTab::HasFrame;
  // initFrom copies the state of the whole strip, and focus or hover would otherwise show on every
  // tab.
  tab.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  tab.state.setFlag(QStyle::State_Selected, index == current_);
  const bool endsRow = tab.rect.right() == rect().right() || index == Count() - 1;
  tab.position = endsRow ? QStyleOptionTab::End : QStyleOptionTab::Middle;
  // A tab in a back row is drawn 2 * 2 + 1 = 5 pixels longer, into the row before it, which is
  // painted later and covers the excess.
  if (rows_.PlaceOf(index).level > 0) tab.rect.adjust(0, 0, 0, 2 * kLoweredBy + 1);
  painter.drawControl(QStyle::CE_TabBarTabShape, tab);
  PaintCaption(painter, index);
}

void TPropertyTab::PaintCaption(QStylePainter& painter, int index) const {
  const bool selected = index == current_;
  const QRect inside = TabRect(index).translated(0, selected ? 0 : kLoweredBy / 2) - kAroundCaption;
  const auto group = rows_.IsSelectable(index) ? QPalette::Active : QPalette::Disabled;
  painter.setFont(selected ? BoldFont() : font());
  painter.setPen(palette().color(group, QPalette::WindowText));
  painter.drawText(inside, Qt::AlignCenter | Qt::TextShowMnemonic, entries_[index].caption);
  if (!selected || !hasFocus()) return;
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  // Some styles draw a focus rectangle only with this flag.
  focus.state |= QStyle::State_KeyboardFocusChange;
  focus.rect = inside;
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void TPropertyTab::PaintArrows(QStylePainter& painter) const {
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap);
  // Wipes what the tabs have drawn beyond the limit, but leaves the lowest pixels, where the frame
  // overlaps the band.
  painter.fillRect(rows_.Limit(), 0, width(), TabHeight() - overlap, palette().window());
  if (rows_.CanScrollRight()) PaintTornEdge(painter);
  PaintArrow(painter, -1, rows_.CanScrollLeft());
  PaintArrow(painter, 1, rows_.CanScrollRight());
}

void TPropertyTab::PaintTornEdge(QStylePainter& painter) const {
  const int x = rows_.Limit();
  const int bottom = TabHeight() - kLoweredBy;
  // With tabs 24 pixels high, bottom is 22 and third is 6, so the line passes y = 2, 8, 14, 20 and
  // 22.
  const int third = (bottom - kLoweredBy) / 3;
  const QPoint zigzag[] = {{x + 1, kLoweredBy},
                           {x + 2, kLoweredBy + third},
                           {x, kLoweredBy + 2 * third},
                           {x + 2, bottom - 2},
                           {x + 1, bottom}};
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawPolyline(zigzag, std::size(zigzag));
}

void TPropertyTab::PaintArrow(QStylePainter& painter, int step, bool enabled) const {
  QStyleOption arrow;
  arrow.initFrom(this);
  arrow.rect = ArrowRect(step);
  arrow.state = enabled ? QStyle::State_Enabled | QStyle::State_Raised : QStyle::State_Raised;
  // The palette still has the group of the strip, so a greyed arrow needs its own.
  if (!enabled) arrow.palette.setCurrentColorGroup(QPalette::Disabled);
  painter.drawPrimitive(QStyle::PE_PanelButtonTool, arrow);
  painter.drawPrimitive(step < 0 ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight,
                        arrow);
}

}  // namespace nuvel
