#include "toolkit/dialogs/y_edit.h"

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
  using QValidator::QValidator;

  State validate(QString& text, int& cursor) const override {
    cursor = static_cast<int>(FromQt(text.left(cursor)).size());
    text = ToQt(OnOneLine(FromQt(text)));
    return Acceptable;
  }
};

YDialog* DialogOf(const QWidget* control) {
  QWidget* parent = control->parentWidget();
  while (parent && !dynamic_cast<YDialog*>(parent)) parent = parent->parentWidget();
  return static_cast<YDialog*>(parent);
}

}  // namespace

QValidator* NewTextValidator(QObject* parent) { return new TextValidator(parent); }

YEdit::YEdit(QWidget* parent, int id, unsigned options, int textLimit)
    : QLineEdit(parent), options_(options), limit_(textLimit > 0 ? textLimit - 1 : kNoLimit) {
  SetControlId(this, id);
  setMaxLength(limit_);
  setValidator(NewTextValidator(this));
  connect(this, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

std::string YEdit::GetText() const { return Trimmed(FromQt(text())); }

void YEdit::SetText(std::string_view text) { ShowText(ToQt(text)); }

void YEdit::LimitText(int characters) {
  limit_ = characters;
  setMaxLength(std::max(limit_, static_cast<int>(text().size())));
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
  const int room = std::max(limit_, static_cast<int>(text.size()));
  if (room > maxLength()) setMaxLength(room);
  setText(text);
  if (room < maxLength()) setMaxLength(room);
  setCursorPosition(0);
  UpdateOkButton();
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
