#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace nuvel {

// An edit for a few lines of fixed-pitch text, with CR LF line ends.
class MultiLineEdit : public QPlainTextEdit {
 public:
  // The user can type at most `characters`, a line end counting as two.
  MultiLineEdit(QWidget* parent, int id, int characters);

  // Exactly the text that was set, for as long as the user has not changed it.
  std::string GetText() const;
  void SetText(std::string_view text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // As much of `text` as fits in place of the selection, in Windows-1252.
  QString Admitted(const QString& text) const;
  // In place of the selection.
  int Room() const;

  int limit_;
  std::string given_;
};

}  // namespace nuvel
