#pragma once

#include <string_view>
#include <vector>

#include "toolkit/dialogs/controls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QRadioButton;

// A dialog is described as it reads, from the top down; that is also its tab order:
//
//   SetContents(ui::Column({
//       ui::Form({{"&Name:", ui::Wide(new YEdit(this, kName), 30)}}),
//       ui::Group("Action", {ui::Radios(kFirstAction, {"&Keep", "&Delete"})}),
//       ui::Row({ui::Check(kLimit, "&At most"), count, ui::Text("lines"), ui::Stretch()}),
//       ui::OkCancelHelp(),
//   }));
namespace nuvel::ui {

// A widget, a layout or empty space. Whatever it is placed in owns it.
struct Item {
  Item() = default;
  Item(QWidget* widget) : widget(widget) {}
  Item(QLayout* layout) : layout(layout) {}

  QWidget* widget = nullptr;
  QLayout* layout = nullptr;
  int stretch = 0;
  int spacing = 0;
};

using Items = std::vector<Item>;

struct FormRow {
  FormRow(std::string_view label, Item field);
  FormRow(Item label, Item field) : label(label), field(field) {}
  // Across both columns.
  FormRow(Item whole) : field(whole) {}

  Item label;
  Item field;
};

// Names the next control that takes the focus, which its mnemonic then goes to.
QLabel* Label(std::string_view text, int id = kNoControlId);
// Shown as it stands, "&" included: the one for outside text.
QLabel* Text(std::string_view text, int id = kNoControlId);
// A Text that wraps at about `characters`.
QLabel* Paragraph(std::string_view text, int characters, int id = kNoControlId);
QPushButton* Button(int id, std::string_view text);
QCheckBox* Check(int id, std::string_view text);
// Exclusive with the other radio buttons of its group box.
QRadioButton* Radio(int id, std::string_view text);
// One below the other, with consecutive ids, exclusive among themselves.
Item Radios(int firstId, const std::vector<std::string_view>& texts);
// A drop-down list.
QComboBox* Combo(int id);
QListWidget* List(int id);

Item Column(const Items& items);
Item Row(const Items& items);
// Labels on the left, their fields lined up on the right.
Item Form(const std::vector<FormRow>& rows);
QGroupBox* Group(std::string_view title, const Items& items, int id = kNoControlId);
// Set in to stand under the text of the check box above it.
Item Indent(Item item);
// Takes the spare room of its row or column.
Item Grow(Item item);
Item Stretch();
// A little more room than usual between two items.
Item Gap();
// At least as wide as that many characters.
QWidget* Wide(QWidget* control, int characters);
// Exactly as wide as that many digits.
QWidget* Narrow(QWidget* control, int digits);

// The last row of a dialog.
Item ButtonRow(const Items& buttons);
Item OkCancel();
Item OkCancelHelp();

// Gives each Label its control and sets the tab order, for items that already have their parent.
// YDialog::SetContents does this.
void LinkControls(Item contents);

}  // namespace nuvel::ui
