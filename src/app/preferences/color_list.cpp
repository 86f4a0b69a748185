/*
 * Offers a fixed table of colours as a drop-down list that paints swatches in place of text. The
 * row number is the link between all parts: row n of the list is entry n of kColors, for painting,
 * for GetColor and for SelectColor alike.
 */
#include "app/preferences/color_list.h"

#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "toolkit/dialogs/controls.h"
#include "toolkit/text/fonts.h"

namespace nuvel {
namespace {

struct NamedColor {
  Color color;
  const char* name;  // For screen readers, and for picking by its first letter.
};

// The order here is the order on the screen. Black has to stay first, since SelectColor falls back
// to entry 0.
constexpr NamedColor kColors[] = {
    {{0, 0, 0}, "Black"},       {{128, 0, 0}, "Maroon"},    {{0, 128, 0}, "Green"},
    {{128, 128, 0}, "Olive"},   {{0, 0, 128}, "Navy"},      {{128, 0, 128}, "Purple"},
    {{0, 128, 128}, "Teal"},    {{128, 128, 128}, "Gray"},  {{192, 192, 192}, "Silver"},
    {{255, 0, 0}, "Red"},       {{0, 255, 0}, "Lime"},      {{255, 255, 0}, "Yellow"},
    {{0, 0, 255}, "Blue"},      {{255, 0, 255}, "Fuchsia"}, {{0, 255, 255}, "Aqua"},
    {{255, 255, 255}, "White"},
};

constexpr QMargins kAroundSwatch(3, 2, 3, 2);
constexpr int kSwatchCharacters = 12;

void PaintSwatch(QPainter& painter, QRect cell, int index) {
  const QColor color = ToQt(kColors[index].color);
  const QRect swatch = cell - kAroundSwatch;
  // Fills the whole swatch first, which leaves a border of one pixel after the second fill. Only
  // white gets a visible one, in black, as it could vanish on a white background.
  painter.fillRect(swatch, color == Qt::white ? Qt::black : color);
  painter.fillRect(swatch.adjusted(1, 1, -1, -1), color);
}

class SwatchDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& item,
             const QModelIndex& index) const override {
    const bool selected = item.state & QStyle::State_Selected;
    // The base class's paint is not called, so the background and the selection have to be drawn
    // here, and the name is not drawn.
    painter->fillRect(item.rect, selected ? item.palette.highlight() : item.palette.base());
    PaintSwatch(*painter, item.rect, index.row());
  }

  QSize sizeHint(const QStyleOptionViewItem& item, const QModelIndex& index) const override {
    // Adds the margins that PaintSwatch takes off again: a cell of 100 by 20 holds a swatch of 94
    // by 16.
    return QStyledItemDelegate::sizeHint(item, index).grownBy(kAroundSwatch);
  }
};

}  // namespace

TColorList::TColorList(QWidget* parent, int id) : QComboBox(parent) {
  SetControlId(this, id);
  for (const NamedColor& entry : kColors) addItem(entry.name);
  setItemDelegate(new SwatchDelegate(this));
  // Has to follow the loop, so that count() covers the whole table and the list opens without
  // scrolling.
  setMaxVisibleItems(count());
  setMinimumContentsLength(kSwatchCharacters);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The index is valid from the start, because a combo box that is not editable selects its first
// item when it is added.
Color TColorList::GetColor() const { return kColors[currentIndex()].color; }

void TColorList::SelectColor(Color color) {
  const auto* found =
      std::find_if(std::begin(kColors), std::end(kColors),
                   [color](const NamedColor& entry) { return entry.color == color; });
  // Yellow, for example, is found at position 11 and selects row 11.
  setCurrentIndex(found == std::end(kColors) ? 0 : static_cast<int>(found - kColors));
}

void TColorList::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox box;
  initStyleOption(&box);
  // Draws the frame and the arrow but no label, which leaves the edit field free for the swatch.
  painter.drawComplexControl(QStyle::CC_ComboBox, box);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, this);
  PaintSwatch(painter, field, currentIndex());
}

}  // namespace nuvel
