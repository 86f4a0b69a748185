#include "toolkit/dialogs/multi_line_edit.h"

#include <QFontDatabase>
#include <QMimeData>
#include <QTimer>
#include <algorithm>

#include "core/base/strings.h"
#include "platform/desktop/qt_text.h"
#include "toolkit/dialogs/controls.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

// The document parts its lines by paragraph and line separators.
std::string WithProgramLineEnds(QString text) {
  text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n');
  return WithCrLf(FromQt(text));
}

}  // namespace

MultiLineEdit::MultiLineEdit(QWidget* parent, int id, int characters)
    : QPlainTextEdit(parent), limit_(characters) {
  SetControlId(this, id);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSizeF(font().pointSizeF());
  setFont(fixed);
  setLineWrapMode(NoWrap);
  setTabChangesFocus(true);
}

std::string MultiLineEdit::GetText() const {
  return document()->isModified() ? WithProgramLineEnds(document()->toRawText()) : given_;
}

void MultiLineEdit::SetText(std::string_view text) {
  given_ = text;
  setPlainText(ToQt(text));
  document()->setModified(false);
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
  const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString typed = isEnter ? QString('\n') : event->text();
  const bool isText = !typed.isEmpty() && (isEnter || typed[0].category() != QChar::Other_Control);
  const bool isCommand = event->modifiers() & Qt::ControlModifier;
  if (isReadOnly() || isCommand || !isText || Admitted(typed) == typed) {
    QPlainTextEdit::keyPressEvent(event);
  } else {
    insertPlainText(Admitted(typed));
  }
}

void MultiLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  event->setCommitString(Admitted(event->commitString()), event->replacementStart(),
                         event->replacementLength());
  QPlainTextEdit::inputMethodEvent(event);
}

// A paste or a drop that does not fit is refused whole. The message waits until the edit is done.
void MultiLineEdit::insertFromMimeData(const QMimeData* source) {
  const QString whole = ToQt(WithProgramLineEnds(source->text()));
  if (whole.size() <= Room()) {
    insertPlainText(QString(whole).remove('\r'));
  } else {
    QTimer::singleShot(0, this, [limit = limit_] { SayPasteDoesNotFit(limit); });
  }
}

QString MultiLineEdit::Admitted(const QString& text) const {
  return ToQt(WithProgramLineEnds(text)).left(Room()).remove('\r');
}

int MultiLineEdit::Room() const {
  const size_t kept = WithProgramLineEnds(document()->toRawText()).size() -
                      WithProgramLineEnds(textCursor().selectedText()).size();
  return std::max(0, limit_ - static_cast<int>(kept));
}

}  // namespace nuvel
