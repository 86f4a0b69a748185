/*
 * Turns key presses into commands. SetAccelerators records a table's id as a property of a widget
 * and, when there is no filter yet, puts one on the application. That filter sees a key press
 * before the receiving widget does, and Translate walks from that widget outwards, asking the
 * table of each owner until a command finds a target or the walk reaches a window. A press that is
 * translated goes no further.
 */
#include "platform/desktop/accelerators.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "platform/desktop/command_target.h"
#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

constexpr char kTableProperty[] = "nuvelAccelerators";

struct Accelerator {
  AcceleratorTable table;
  const char* key;
  int command;
};

constexpr Accelerator kAccelerators[] = {
#define TABLE(name, id)
#define KEY(table, key, command) {table, key, command},
#include "resources/accelerators.inc"
#undef TABLE
#undef KEY
};

// The tables know one Enter key and no keypad.
QKeyCombination KeyOf(const QKeyEvent& event) {
  auto key = static_cast<Qt::Key>(event.key());
  auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  if (key == Qt::Key_Return) key = Qt::Key_Enter;
  // Shift+Tab arrives from Qt as Backtab, and is looked up as Shift+Tab.
  if (key == Qt::Key_Backtab) return Qt::ShiftModifier | modifiers | Qt::Key_Tab;
  return modifiers | key;
}

bool IsTyping(const QWidget& widget, QKeyCombination key) {
  const bool bareLetter =
      key.keyboardModifiers() == Qt::NoModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
  return bareLetter && widget.testAttribute(Qt::WA_InputMethodEnabled);
}

std::optional<int> CommandInTableOf(const QWidget& owner, QKeyCombination key) {
  // A widget without the property yields 0, which matches no row unless a table has the id 0.
  const int table = owner.property(kTableProperty).toInt();
  for (const Accelerator& row : kAccelerators) {
    if (row.table == table && QKeySequence(row.key)[0] == key) return row.command;
  }
  return std::nullopt;
}

bool Translate(QWidget* focus, QKeyCombination key) {
  if (IsTyping(*focus, key)) return false;
  for (const QWidget* owner = focus; owner; owner = owner->parentWidget()) {
    const std::optional<int> command = CommandInTableOf(*owner, key);
    // The walk only picks the table: the target is sought from the focus again. The answer of
    // Execute is ignored, so a disabled command still uses up its key.
    if (CommandTarget* target = command ? FindCommandTarget(focus, *command) : nullptr) {
      RunGuarded([&] { target->Execute(*command); });
      return true;
    }
    const bool hasOwnHelp = key.key() == Qt::Key_F1 && qobject_cast<const QDialog*>(owner);
    if (owner->isWindow() || hasOwnHelp) break;
  }
  return false;
}

class KeyFilter : public QObject {
 public:
  explicit KeyFilter(QCoreApplication* application) : QObject(application) {
    application->installEventFilter(this);
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
    return Translate(static_cast<QWidget*>(receiver), KeyOf(*static_cast<QKeyEvent*>(event)));
  }
};

}  // namespace

void SetAccelerators(QWidget* owner, AcceleratorTable table) {
  static QPointer<QObject> filter;
  // The application owns the filter, and the QPointer turns null with it, so a later application
  // gets a new one.
  if (!filter) filter = new KeyFilter(QCoreApplication::instance());
  owner->setProperty(kTableProperty, static_cast<int>(table));
}

std::string_view AcceleratorText(int command) {
  for (const Accelerator& row : kAccelerators) {
    if (row.command == command) return row.key;
  }
  return {};
}

}  // namespace nuvel
