#include "toolkit/dialogs/y_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/desktop/help.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/event_loop.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

auto Guarded(std::function<void()> handler) {
  return [handler = std::move(handler)] { RunGuarded(handler); };
}

bool IsPlainKey(const QKeyEvent* event, int key) {
  return event->key() == key && !(event->modifiers() & ~Qt::KeypadModifier);
}

}  // namespace

QPoint CenteredPosition(QSize size, std::optional<QRect> parent, QRect screen) {
  const QRect over = parent.value_or(screen);
  const int x = std::min(over.x() + (over.width() - size.width()) / 2,
                         screen.x() + screen.width() - size.width());
  const int y = std::min(over.y() + (over.height() - size.height()) / 2,
                         screen.y() + screen.height() - size.height());
  return {std::max(x, screen.x()), std::max(y, screen.y())};
}

YDialog::YDialog(QWidget* parent, int resourceId, std::string_view caption)
    : YDialog(parent, resourceId, caption, resourceId) {}

YDialog::YDialog(QWidget* parent, int resourceId, std::string_view caption, int helpContext)
    : QDialog(parent ? parent->window() : nullptr),
      resourceId_(resourceId),
      helpContext_(helpContext) {
  setWindowTitle(ToQt(caption));
}

YDialog::YDialog(ChildForm, QWidget* parent, int resourceId)
    : QDialog(parent), resourceId_(resourceId), helpContext_(resourceId), isChildForm_(true) {
  setWindowFlags(Qt::Widget);
}

int YDialog::RunModal() {
  if (runningModal_ || isChildForm_) return kNotRun;
  const QScopedValueRollback running(runningModal_, true);
  result_ = IDCANCEL;
  EnsureSetUp();
  if (setUp_) exec();  // SetupWindow may already have ended it.
  return result_;
}

void YDialog::Create() {
  EnsureSetUp();
  show();
}

void YDialog::CloseWindow(int result) {
  if (CanClose()) Destroy(result);
}

void YDialog::Destroy(int result) {
  result_ = result;
  setUp_ = false;
  hide();
}

bool YDialog::CanClose() {
  YEdit* invalid = FirstInvalidEdit();
  if (invalid) invalid->Refuse();
  return !invalid;
}

YEdit* YDialog::FirstInvalidEdit() const {
  for (QWidget* control : ControlsOf(this)) {
    auto* edit = dynamic_cast<YEdit*>(control);
    if (edit && edit->isEnabled() && !edit->IsValid()) return edit;
  }
  return nullptr;
}

void YDialog::ShowHelp() {
  if (const int context = GetHelpContext()) WM_HELP_CONTEXT.Send(context);
}

std::string YDialog::GetItemText(int id) const { return GetControlText(Item(id)); }

void YDialog::SetItemText(int id, std::string_view text) { SetControlText(Item(id), text); }

void YDialog::SetItemTextLimited(int id, std::string_view text, int limit) {
  Item<YEdit>(id)->LimitText(limit);
  SetItemText(id, text);
}

void YDialog::EnableItem(int id, bool enable) { Item(id)->setEnabled(enable); }

void YDialog::EnableItems(std::initializer_list<int> ids, bool enable) {
  for (const int id : ids) EnableItem(id, enable);
}

void YDialog::ShowItem(int id, bool show) { Item(id)->setVisible(show); }

QRect YDialog::GetItemRect(int id) const {
  const QWidget* control = Item(id);
  return {control->mapTo(this, QPoint()), control->size()};
}

void YDialog::MoveItem(int id, const QRect& rect) {
  QWidget* control = Item(id);
  control->setGeometry({control->parentWidget()->mapFrom(this, rect.topLeft()), rect.size()});
}

void YDialog::GotoControl(QWidget* control) {
  control->setFocus(Qt::TabFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

void YDialog::GotoItem(int id) { GotoControl(Item(id)); }

void YDialog::CheckItem(int id, bool checked) {
  auto* button = Item<QAbstractButton>(id);
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  } else {
    button->setChecked(checked);
  }
}

bool YDialog::IsItemChecked(int id) const {
  const auto* button = Item<QAbstractButton>(id);
  const auto* box = qobject_cast<const QCheckBox*>(button);
  return box ? box->checkState() == Qt::Checked : button->isChecked();
}

void YDialog::SetDefaultButton(int id) {
  auto* button = Item<QPushButton>(id);
  if (button->isDefault()) return;
  button->setEnabled(true);
  button->setDefault(true);
}

void YDialog::setVisible(bool visible) {
  if (visible) EnsureSetUp();
  // QDialog would move the focus and the default button of the window around a form.
  isChildForm_ ? QWidget::setVisible(visible)  // NOLINT(bugprone-parent-virtual-call)
               : QDialog::setVisible(visible);
}

void YDialog::reject() {
  RunGuarded([this] { CmCancel(); });
}

void YDialog::SetContents(ui::Item contents) {
  setLayout(ui::Column({contents}).layout);
  if (!isChildForm_) layout()->setSizeConstraint(QLayout::SetFixedSize);
  ui::LinkControls(layout());
  if (FindControl(this, IDCANCEL)) OnCommand(IDCANCEL, [this] { CmCancel(); });
  if (FindControl(this, IDHELP)) OnCommand(IDHELP, [this] { ShowHelp(); });
  if (!FindControl(this, IDOK)) return;
  OnCommand(IDOK, [this] { CmOk(); });
  SetDefaultButton(IDOK);
}

void YDialog::OnCommand(int id, std::function<void()> handler) {
  auto* button = Item<QAbstractButton>(id);
  const auto run = Guarded(std::move(handler));
  if (qobject_cast<QRadioButton*>(button)) {
    // The arrow keys check a radio button without clicking it.
    connect(button, &QAbstractButton::toggled, this, [run](bool checked) {
      if (checked) run();
    });
  } else {
    connect(button, &QAbstractButton::clicked, this, run);
  }
}

void YDialog::OnChange(int id, std::function<void()> handler) {
  const auto run = Guarded(std::move(handler));
  if (auto* combo = qobject_cast<QComboBox*>(Item(id))) {
    connect(combo, &QComboBox::currentTextChanged, this, run);
  } else if (auto* list = qobject_cast<QListWidget*>(Item(id))) {
    connect(list, &QListWidget::currentRowChanged, this, run);
  } else {
    connect(Item<QLineEdit>(id), &QLineEdit::textChanged, this, run);
  }
}

void YDialog::SetupWindow() {
  for (QWidget* control : ControlsOf(this)) {
    if (auto* edit = dynamic_cast<YEdit*>(control)) edit->UpdateOkButton();
  }
}

void YDialog::EnsureSetUp() {
  if (std::exchange(setUp_, true)) return;
  SetupWindow();
  if (!isChildForm_) CenterWindow();
}

void YDialog::keyPressEvent(QKeyEvent* event) {
  if (IsPlainKey(event, Qt::Key_F1)) return RunGuarded([this] { ShowHelp(); });
  const bool isEnter = IsPlainKey(event, Qt::Key_Return) || IsPlainKey(event, Qt::Key_Enter);
  if (isEnter && isChildForm_) return RunGuarded([this] { CmOk(); });
  QDialog::keyPressEvent(event);
}

void YDialog::closeEvent(QCloseEvent* event) {
  // As in setVisible, a child form is a plain widget.
  isChildForm_ ? QWidget::closeEvent(event)  // NOLINT(bugprone-parent-virtual-call)
               : QDialog::closeEvent(event);
}

void YDialog::CenterWindow() {
  adjustSize();
  const QWidget* parent = parentWidget();
  std::optional<QRect> over;
  if (parent && parent->isVisible() && !parent->isMinimized()) over = parent->frameGeometry();
  const QScreen* on = parent ? parent->screen() : screen();
  move(CenteredPosition(frameSize(), over, on->availableGeometry()));
}

}  // namespace nuvel
