#include "app/frame/field_commands.h"

#include <QComboBox>
#include <QLineEdit>

namespace nuvel {
namespace {

// Unlike QLineEdit::clear, this counts as the user's change.
void DeleteAll(QLineEdit& field) {
  field.selectAll();
  field.del();
}

}  // namespace

FieldCommands::FieldCommands(std::function<QWidget*()> focus, CommandTarget& next)
    : focus_(std::move(focus)) {
  SetNextTarget(&next);
  Add(CM_EDITUNDO, &QLineEdit::undo, &QLineEdit::isUndoAvailable);
  Add(CM_EDITCUT, &QLineEdit::cut, &QLineEdit::hasSelectedText);
  Add(CM_EDITCOPY, &QLineEdit::copy, &QLineEdit::hasSelectedText);
  Add(CM_EDITPASTE, &QLineEdit::paste, &QLineEdit::isEnabled);
  Add(CM_EDITDELETE, &QLineEdit::del, &QLineEdit::hasSelectedText);
  Add(CM_EDITCLEAR, DeleteAll, &QLineEdit::isEnabled);
  Add(CM_SELECTALL, &QLineEdit::selectAll, &QLineEdit::isEnabled);
}

QLineEdit* FieldCommands::Field() const {
  QWidget* focus = focus_();
  if (const auto* combo = qobject_cast<QComboBox*>(focus)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(focus);
}

void FieldCommands::Add(int id, const std::function<void(QLineEdit&)>& edit,
                        bool (QLineEdit::*applies)() const) {
  const auto handler = [edit](FieldCommands& self) { edit(*self.Field()); };
  const auto enabler = [applies](FieldCommands& self) {
    return self.Field() && (self.Field()->*applies)();
  };
  AddCommands(this, {{id, handler, enabler}});
}

}  // namespace nuvel
