#include "toolkit/dialogs/y_edit.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "platform/desktop/qt_text.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {
namespace {

constexpr int kNoLimit = 32767;

class TextValidator : public QValidator {
 public:
  explicit TextValidator(QObject* parent, const YEdit* edit = nullptr)
      : QValidator(parent), edit_(edit) {}

  // Invalid makes the edit take back the whole change.
  State validate(QString& text, int& cursor) const override {
    cursor = static_cast<int>(FromQt(text.left(cursor)).size());
    text = ToQt(OnOneLine(FromQt(text)));
    if (!edit_ || edit_->Admits(text)) return Acceptable;
    edit_->Refused();
    return Invalid;
  }

 private:
  const YEdit* edit_;
};

// "1,023"
std::string WithThousands(int number) {
  std::string digits = std::to_string(number);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

YDialog* DialogOf(const QWidget* control) {
  QWidget* parent = control->parentWidget();
  while (parent && !dynamic_cast<YDialog*>(parent)) parent = parent->parentWidget();
  return static_cast<YDialog*>(parent);
}

}  // namespace

QValidator* NewTextValidator(QObject* parent) { return new TextValidator(parent); }

void SayPasteDoesNotFit(int characters) {
  MessageBoxText(MB_ICONEXCLAMATION, {},
                 "Sorry!  This field holds at most " + WithThousands(characters) +
                     " characters, so the text was not pasted.");
}

YEdit::YEdit(QWidget* parent, int id, unsigned options, int textLimit)
    : QLineEdit(parent),
      options_(options),
      limit_(textLimit > 0 ? textLimit - 1 : kNoLimit),
      room_(limit_) {
  SetControlId(this, id);
  // The validator holds the limit: the edit's own would cut a paste to fit.
  setValidator(new TextValidator(this, this));
  connect(this, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

std::string YEdit::GetText() const { return Trimmed(FromQt(text())); }

void YEdit::SetText(std::string_view text) { ShowText(ToQt(text)); }

void YEdit::LimitText(int characters) {
  limit_ = characters;
  room_ = std::max(limit_, static_cast<int>(text().size()));
}

// Shown once control is back in the loop: the edit is still in the middle of its change.
void YEdit::Refused() const {
  if (typing_) return;
  QTimer::singleShot(0, this, [limit = limit_] { SayPasteDoesNotFit(limit); });
}

void YEdit::UpdateOkButton() {
  YDialog* dialog = options_ & kRequireText ? DialogOf(this) : nullptr;
  QWidget* ok = dialog ? FindControl(dialog, IDOK) : nullptr;
  if (!ok) return;
  const bool wasEnabled = ok->isEnabled();
  ok->setEnabled(!GetText().empty());
  if (ok->isEnabled() && !wasEnabled) dialog->SetDefaultButton(IDOK);
}

void YEdit::Refuse() {
  MessageBoxText(MB_ICONEXCLAMATION, {}, ErrorText());
  setFocus();
  selectAll();
}

void YEdit::ShowText(const QString& text) {
  room_ = std::max(limit_, static_cast<int>(text.size()));
  setText(text);
  setCursorPosition(0);
  UpdateOkButton();
}

void YEdit::keyPressEvent(QKeyEvent* event) {
  const QScopedValueRollback typing(typing_, !event->matches(QKeySequence::Paste));
  QLineEdit::keyPressEvent(event);
}

void YEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QScopedValueRollback typing(typing_, true);
  QLineEdit::inputMethodEvent(event);
}

std::string YEdit::Trimmed(std::string text) const {
  return options_ & kTrimText ? TrimBlanks(text) : std::move(text);
}

PathEdit::PathEdit(QWidget* parent, int id, unsigned options, int textLimit)
    : YEdit(parent, id, options, textLimit) {
  setValidator(nullptr);
}

std::string PathEdit::GetPath() const {
  return text() == PathToQt(path_) ? path_ : Trimmed(PathFromQt(text()));
}

void PathEdit::SetPath(std::string_view path) {
  path_ = path;
  ShowText(PathToQt(path));
}

}  // namespace nuvel
