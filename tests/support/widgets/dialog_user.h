#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/desktop.h"
#include "toolkit/dialogs/controls.h"

namespace nuvel {

// Works a dialog or form with real key and mouse events. Controls are named by id, and those of a
// property dialog's current page count as the dialog's own.
class DialogUser {
 public:
  explicit DialogUser(QWidget* form) : form_(form) {}

  QWidget* Form() const { return form_; }
  bool IsOpen() const { return form_ && form_->isVisible(); }
  std::string Caption() const;

  template <typename Control = QWidget>
  Control* Item(int id) const {
    return GetControl<Control>(FormWith(id), id);
  }
  std::string Text(int id) const { return GetControlText(Item(id)); }
  bool IsEnabled(int id) const { return Item(id)->isEnabled(); }
  bool IsChecked(int id) const;
  // The id of the control that has the focus.
  int Focus() const;

  void Click(int id);
  void ClickAt(QWidget* widget, QPoint point);
  // To whatever has the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  void TypeKeys(const QString& text);
  // Replaces the text of an edit or an editable combo box. The text is UTF-8; "\n" is Enter.
  void Type(int id, const QString& text);
  // Picks the item with that text from a list or drop-down list.
  void Choose(int id, std::string_view text);
  // In a file dialog: types the path and presses Enter.
  void ChooseFile(std::string_view path);

 private:
  const QWidget* FormWith(int id) const;

  QPointer<QWidget> form_;
};

using DialogScript = std::function<void(DialogUser&)>;

// Calls `open`, and `script` on the modal dialog (not a message box) that this brings up, at once
// or from the event loop. The test fails when none comes, or when the script leaves it open. A
// script drives a further dialog by calling this again.
void DriveDialog(const std::function<void()>& open, const DialogScript& script);
// For dialogs that come one after another.
void DriveDialogs(const std::function<void()>& open, const std::vector<DialogScript>& scripts);

// Shows a window and waits until it is the active one.
void ShowActive(QWidget& window);

}  // namespace nuvel
