/*
 * Drives dialogs from inside the event loop that they block in. An event filter on the application
 * waits for the next modal dialog and hands it to the next script, as a DialogUser that turns
 * control ids into key and mouse events. These events go to the window and not to the control, so
 * Qt finds the receiver as it does for real input. Keys therefore need an active window and the
 * right focus, which the typing methods see to first.
 */
#include "support/widgets/dialog_user.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/desktop/qt_text.h"
#include "platform/system/event_loop.h"
#include "toolkit/dialogs/list_controls.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {
namespace {

// A limit for waits that fail; the others end as soon as their condition holds.
constexpr int kPatienceMs = 20'000;
// In pixels from the left edge of a check box or radio button.
constexpr int kIndicatorMiddle = 7;

// A YDialog is asked for its own modal state; other dialogs go by Qt's. Message boxes do not
// count, so they never use up a script.
bool WaitsForTheUser(QObject* object) {
  if (const auto* dialog = dynamic_cast<YDialog*>(object)) return dialog->IsRunningModal();
  const auto* dialog = qobject_cast<QDialog*>(object);
  return dialog && dialog->isModal() && !qobject_cast<QMessageBox*>(object);
}

class DialogCatcher : public QObject {
 public:
  explicit DialogCatcher(std::vector<DialogScript> scripts) : scripts_(std::move(scripts)) {
    qApp->installEventFilter(this);
  }

  bool IsDone() const { return driven_ == scripts_.size(); }

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || !WaitsForTheUser(object)) return false;
    // Off while the script runs, so that a further dialog goes to the nested DriveDialog call and
    // not to this catcher.
    qApp->removeEventFilter(this);
    // Waits for the loop, as the dialog is still being shown here. When it blocks in its own loop,
    // the timer fires in there. With `object` as context, the call lapses if the dialog is
    // destroyed first.
    QTimer::singleShot(0, object, [this, object] { Drive(static_cast<QDialog*>(object)); });
    return false;
  }

  void Drive(QDialog* dialog) {
    ShowActive(*dialog);
    DialogUser user(dialog);
    // An exception must not pass through Qt's event loop, so it becomes a test failure here.
    EXPECT_NO_THROW(scripts_[driven_](user));
    if (user.IsOpen()) {
      ADD_FAILURE() << "The dialog \"" << user.Caption() << "\" was left open.";
      // Otherwise a blocking `open` would never return and the test would hang.
      dialog->reject();
    }
    // With two scripts, the filter returns after the first; after the second it stays off and
    // IsDone holds.
    if (++driven_ < scripts_.size()) qApp->installEventFilter(this);
  }

  std::vector<DialogScript> scripts_;
  size_t driven_ = 0;
};

}  // namespace

std::string DialogUser::Caption() const { return FromQt(form_->windowTitle()); }

bool DialogUser::IsChecked(int id) const { return Item<QAbstractButton>(id)->isChecked(); }

int DialogUser::Focus() const {
  const QWidget* focus = form_->window()->focusWidget();
  return focus ? ControlId(focus) : kNoControlId;
}

void DialogUser::Click(int id) {
  QWidget* control = Item(id);
  // A failed assertion only leaves this method; the script goes on with its next step.
  ASSERT_TRUE(control->isVisible()) << "control " << id;
  const auto* button = qobject_cast<QAbstractButton*>(control);
  QPoint point = control->rect().center();
  // A check box can be far wider than its label, and a click in the empty middle may not count.
  if (button && button->isCheckable()) point.setX(kIndicatorMiddle);
  ClickAt(control, point);
}

void DialogUser::ClickAt(QWidget* widget, QPoint point) {
  // Without this, a pending layout could still move the widget, and the mapped point would miss
  // it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, point));
}

void DialogUser::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  ShowActive(*form_->window());
  QTest::keyClick(form_->window()->windowHandle(), key, modifiers);
}

void DialogUser::TypeKeys(const QString& text) {
  ShowActive(*form_->window());
  for (const QChar c : text) {
    // Qt's key codes for letters are those of the capitals, so "a" is sent as Key_A; the text
    // beside it keeps the case.
    const auto key = c == '\n' ? Qt::Key_Return : static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Click, form_->window()->windowHandle(), key, QString(c), {});
  }
}

void DialogUser::Type(int id, const QString& text) {
  ASSERT_TRUE(Item(id)->isVisible() && IsEnabled(id)) << "control " << id;
  Item(id)->setFocus();
  Press(Qt::Key_A, Qt::ControlModifier);
  // Typing replaces the selection, but an empty text types nothing and needs Backspace to clear
  // it.
  text.isEmpty() ? Press(Qt::Key_Backspace) : TypeKeys(text);
}

void DialogUser::Choose(int id, std::string_view text) {
  if (auto* list = qobject_cast<QListWidget*>(Item(id))) {
    const std::optional<int> row = FindListBoxItemExact(*list, text);
    ASSERT_TRUE(row) << text;
    // An item out of view has its rectangle outside the viewport, where a click would miss.
    list->scrollToItem(list->item(*row));
    return ClickAt(list->viewport(), list->visualItemRect(list->item(*row)).center());
  }
  auto* combo = Item<QComboBox>(id);
  const std::optional<int> index = FindComboBoxItemExact(*combo, text);
  ASSERT_TRUE(index && combo->isVisible() && combo->isEnabled()) << text;
  combo->setFocus();
  // From index 1 to 4 is three times Down, from 2 to 0 twice Up. With nothing chosen the index is
  // -1, so the first item takes one Down.
  const int steps = *index - combo->currentIndex();
  for (int i = 0; i < std::abs(steps); ++i) Press(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

void DialogUser::ChooseFile(std::string_view path) {
  auto* name = form_->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_TRUE(name) << "Not a file dialog.";
  // Typing key by key would bring up the list of completions, which takes Enter for itself.
  name->setText(PathToQt(path));
  name->setFocus();
  Press(Qt::Key_Return);
}

const QWidget* DialogUser::FormWith(int id) const {
  // A property page is a dialog inside the form and not a window. Only a visible one counts, so an
  // id that recurs on a hidden page is not mistaken for it.
  for (const QDialog* page : form_->findChildren<QDialog*>()) {
    if (!page->isWindow() && page->isVisible() && FindControl(page, id)) return page;
  }
  return form_;
}

void DriveDialog(const std::function<void()>& open, const DialogScript& script) {
  DriveDialogs(open, {script});
}

void DriveDialogs(const std::function<void()>& open, const std::vector<DialogScript>& scripts) {
  // Must exist before `open`, which may not return until the dialog is closed. The wait below
  // serves dialogs that come later.
  const DialogCatcher catcher(scripts);
  open();
  EXPECT_TRUE(RunLoopUntil([&] { return catcher.IsDone(); }, kPatienceMs)) << "No dialog came.";
}

void ShowActive(QWidget& window) {
  if (QApplication::activeWindow() == &window) return;
  window.show();
  window.activateWindow();
  // Activation is only a request to the window system, so the loop has to run until it is granted.
  EXPECT_TRUE(RunLoopUntil([&] { return QApplication::activeWindow() == &window; }, kPatienceMs));
}

}  // namespace nuvel
