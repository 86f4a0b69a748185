/*
 * Builds a dialog's contents from nested descriptions. The factories make widgets without a parent
 * and number them; the container functions put them into layouts, and an Item carries a widget or
 * a layout from one call to the next along with its stretch. Once the whole tree has its parent,
 * LinkControls walks it in reading order to pair labels with controls and chain the tab order.
 */
#include "toolkit/dialogs/dialog_layout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/desktop/qt_text.h"
#include "platform/system/desktop.h"

namespace nuvel::ui {
namespace {

constexpr int kGap = 6;
constexpr int kEditPadding = 12;

// The kind of label that LinkControls gives a control.
class ControlLabel : public QLabel {};

template <typename Control>
Control* Numbered(Control* control, int id) {
  SetControlId(control, id);
  return control;
}

QLabel* WithPlainText(QLabel* label, std::string_view text, int id) {
  // Under Qt's default, AutoText, a text that looks like HTML would be rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQt(text));
  return Numbered(label, id);
}

// The first field that is set decides what an item is. A widget or layout takes its stretch along,
// an item with nothing but a stretch becomes elastic space, and what is left becomes fixed space,
// of 0 pixels for a default Item.
QLayout* Box(QBoxLayout::Direction direction, const Items& items) {
  auto* box = new QBoxLayout(direction);
  for (const Item& item : items) {
    if (item.widget) {
      box->addWidget(item.widget, item.stretch);
    } else if (item.layout) {
      box->addLayout(item.layout, item.stretch);
    } else if (item.stretch) {
      box->addStretch(item.stretch);
    } else {
      box->addSpacing(item.spacing);
    }
  }
  return box;
}

// Only a label that is a widget counts; without one the field spans both columns.
void AddRow(QFormLayout* form, QWidget* label, Item field) {
  if (label)
    return field.widget ? form->addRow(label, field.widget) : form->addRow(label, field.layout);
  field.widget ? form->addRow(field.widget) : form->addRow(field.layout);
}

// StrongFocus and WheelFocus include the TabFocus bit and so pass; ClickFocus alone does not.
bool TakesFocus(const QWidget* widget) { return widget->focusPolicy() & Qt::TabFocus; }

void CollectInReadingOrder(Item item, std::vector<QWidget*>& widgets) {
  if (item.widget) widgets.push_back(item.widget);
  // A widget that Tab stops at is a leaf, whatever layout it has inside. One that Tab passes over,
  // such as a plain group box, is listed and then opened up.
  const bool isContainer = item.widget && !TakesFocus(item.widget);
  const QLayout* layout = isContainer ? item.widget->layout() : item.layout;
  for (int i = 0; layout && i < layout->count(); ++i) {
    QLayoutItem* child = layout->itemAt(i);
    // A spacer is neither widget nor layout: it becomes an Item with a null layout, which adds
    // nothing and ends the recursion.
    CollectInReadingOrder(child->widget() ? Item(child->widget()) : Item(child->layout()), widgets);
  }
}

}  // namespace

// Goes through Label, not Text, so that LinkControls recognises the label and gives it the field
// as its buddy.
FormRow::FormRow(std::string_view label, Item field) : label(Label(label)), field(field) {}

QLabel* Label(std::string_view text, int id) { return WithPlainText(new ControlLabel, text, id); }

QLabel* Text(std::string_view text, int id) { return WithPlainText(new QLabel, text, id); }

QLabel* Paragraph(std::string_view text, int characters, int id) {
  QLabel* label = Text(text, id);
  label->setWordWrap(true);
  Wide(label, characters);
  return label;
}

QPushButton* Button(int id, std::string_view text) {
  return Numbered(new QPushButton(ToQt(text)), id);
}

QCheckBox* Check(int id, std::string_view text) { return Numbered(new QCheckBox(ToQt(text)), id); }

QRadioButton* Radio(int id, std::string_view text) {
  return Numbered(new QRadioButton(ToQt(text)), id);
}

Item Radios(int firstId, const std::vector<std::string_view>& texts) {
  auto* column = new QVBoxLayout;
  // The column owns the group, which therefore lives as long as the layout. It keeps these buttons
  // apart from other radio buttons under the same parent widget.
  auto* group = new QButtonGroup(column);
  for (const std::string_view text : texts) {
    // With a firstId of 200, three texts get 200, 201 and 202.
    QRadioButton* button = Radio(firstId++, text);
    group->addButton(button);
    column->addWidget(button);
  }
  return column;
}

QComboBox* Combo(int id) {
  auto* combo = new QComboBox;
  // The width follows the minimum contents length, so a long entry does not widen the dialog.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return Numbered(combo, id);
}

QListWidget* List(int id) { return Numbered(new QListWidget, id); }

Item Column(const Items& items) { return Box(QBoxLayout::TopToBottom, items); }

Item Row(const Items& items) { return Box(QBoxLayout::LeftToRight, items); }

Item Form(const std::vector<FormRow>& rows) {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  for (const FormRow& row : rows) AddRow(form, row.label.widget, row.field);
  return form;
}

QGroupBox* Group(std::string_view title, const Items& items, int id) {
  auto* group = new QGroupBox(ToQt(title));
  // setLayout makes the group box the parent of the widgets in the column.
  group->setLayout(Column(items).layout);
  return Numbered(group, id);
}

Item Indent(Item item) {
  const QStyle* style = QApplication::style();
  // Where the style has an indicator of 13 pixels and a spacing of 6, the left margin is 19.
  const int indent = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  const Item indented = Column({item});
  indented.layout->setContentsMargins(indent, 0, 0, 0);
  return indented;
}

// Works on a copy, so the caller's own Item keeps its stretch.
Item Grow(Item item) {
  item.stretch = 1;
  return item;
}

Item Stretch() { return Grow({}); }

Item Gap() {
  Item gap;
  gap.spacing = kGap;
  return gap;
}

QWidget* Wide(QWidget* control, int characters) {
  // Measured in the font the control has at this moment; a later change of font does not adjust
  // the width.
  control->setMinimumWidth(characters * control->fontMetrics().horizontalAdvance('x'));
  return control;
}

QWidget* Narrow(QWidget* control, int digits) {
  // With digits 8 pixels wide, 4 digits give 4 * 8 + 12 = 44 pixels.
  control->setFixedWidth(digits * control->fontMetrics().horizontalAdvance('0') + kEditPadding);
  return control;
}

Item ButtonRow(const Items& buttons) {
  // The leading stretch takes the spare room and pushes the buttons to the end of the row.
  Items items = {Stretch()};
  items.insert(items.end(), buttons.begin(), buttons.end());
  const Item row = Row(items);
  row.layout->setContentsMargins(0, kGap, 0, 0);
  return row;
}

Item OkCancel() { return ButtonRow({Button(IDOK, "OK"), Button(IDCANCEL, "Cancel")}); }

Item OkCancelHelp() {
  return ButtonRow({Button(IDOK, "OK"), Button(IDCANCEL, "Cancel"), Button(IDHELP, "Help")});
}

void LinkControls(Item contents) {
  std::vector<QWidget*> widgets;
  CollectInReadingOrder(contents, widgets);
  QLabel* label = nullptr;
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    // A label waits here for the next widget that takes the focus; a second label before that
    // replaces it.
    if (auto* next = dynamic_cast<ControlLabel*>(widget)) label = next;
    if (!TakesFocus(widget)) continue;
    // Clearing the label as it is used keeps it from being tied to later controls as well.
    if (label) std::exchange(label, nullptr)->setBuddy(widget);
    // setTabOrder needs both widgets in the same window, hence the parent has to be set
    // beforehand.
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace nuvel::ui
