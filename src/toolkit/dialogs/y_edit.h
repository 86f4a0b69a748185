#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

class QValidator;

namespace nuvel {

enum EditOptions : unsigned {
  kPlainEdit = 0,
  kRequireText = 1,  // The dialog's OK button is enabled only while the edit holds text.
  kTrimText = 2,
};

// Turns what is typed or pasted into one line of Windows-1252. For editable combo boxes too.
QValidator* NewTextValidator(QObject* parent);

// A paste that would pass a field's limit is refused whole: cut, it could end inside an address
// or a group's name, and nobody would notice.
void SayPasteDoesNotFit(int characters);

// The one-line edit of a dialog. A key that would pass its limit is ignored, and a paste or a
// drop that would is refused with a message.
class YEdit : public QLineEdit {
 public:
  // A text limit of n admits n - 1 characters; 0 is no limit.
  YEdit(QWidget* parent, int id, unsigned options = kPlainEdit, int textLimit = 0);

  std::string GetText() const;
  // Never cut: the limit only holds back the user.
  void SetText(std::string_view text);
  void LimitText(int characters);
  void UpdateOkButton();

  // What the user may make of the text: at most the limit, or the length of a longer text that was
  // set.
  bool Admits(const QString& text) const { return text.size() <= room_; }
  // Called when a change that does not fit has been turned away.
  void Refused() const;

  // Asked by the dialog's CanClose while the edit is enabled.
  virtual bool IsValid() const { return true; }
  // Says why the text is invalid and takes the focus.
  void Refuse();

 protected:
  virtual std::string ErrorText() const { return {}; }
  void ShowText(const QString& text);
  std::string Trimmed(std::string text) const;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  unsigned options_;
  int limit_;
  int room_;
  bool typing_ = false;
};

// An edit for a file or directory name, whose bytes never pass through Windows-1252.
class PathEdit : public YEdit {
 public:
  PathEdit(QWidget* parent, int id, unsigned options = kPlainEdit, int textLimit = 0);

  // Exactly the path that was set, for as long as the user has not changed it.
  std::string GetPath() const;
  void SetPath(std::string_view path);

 private:
  std::string path_;
};

}  // namespace nuvel
