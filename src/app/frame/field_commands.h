#pragma once

#include <functional>

#include "platform/desktop/command_target.h"

class QLineEdit;

namespace nuvel {

// Lets the Edit menu work on the one-line field of a form that has the focus.
class FieldCommands : public CommandTarget {
 public:
  // What is no editing command goes on to `next`.
  FieldCommands(std::function<QWidget*()> focus, CommandTarget& next);

 private:
  // Null when the focus is in no field.
  QLineEdit* Field() const;
  void Add(int id, const std::function<void(QLineEdit&)>& edit, bool (QLineEdit::*applies)() const);

  std::function<QWidget*()> focus_;
};

}  // namespace nuvel
