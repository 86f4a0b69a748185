#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

// The controls of a form are Qt's widgets, each known by a number within that form.
namespace nuvel {

inline constexpr int kNoControlId = 0;
inline constexpr int IDHELP = 20;

void SetControlId(QWidget* control, int id);
int ControlId(const QWidget* control);

// The numbered controls of a form, without those of the forms inside it.
std::vector<QWidget*> ControlsOf(const QWidget* form);
// Null when the form has none of that id.
QWidget* FindControl(const QWidget* form, int id);
// Throws std::logic_error.
[[noreturn]] void ThrowMissingControl(int id);

template <typename Control = QWidget>
Control* GetControl(const QWidget* form, int id) {
  auto* control = dynamic_cast<Control*>(FindControl(form, id));
  if (!control) ThrowMissingControl(id);
  return control;
}

// Of a label, button, group box, edit or combo box. "&" marks a mnemonic in a ui::Label, a button
// and a group box.
std::string GetControlText(const QWidget* control);
void SetControlText(QWidget* control, std::string_view text);

}  // namespace nuvel
