#pragma once

#include <string_view>

class QWidget;

namespace nuvel {

enum AcceleratorTable : int {
#define TABLE(name, id) name = (id),
#define KEY(table, key, command)
#include "resources/accelerators.inc"
#undef TABLE
#undef KEY
};

// While the focus is in `owner`, the table's keys send their commands from the focused widget. The
// innermost table is asked first. A key whose command nobody takes goes on to the widget, and so
// does a bare letter while the widget takes typing (Qt::WA_InputMethodEnabled), and F1 inside a
// form.
void SetAccelerators(QWidget* owner, AcceleratorTable table);

// The first key that any table has for the command, as a menu shows it. Empty when there is none.
std::string_view AcceleratorText(int command);

}  // namespace nuvel
