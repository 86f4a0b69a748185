#pragma once

#include <memory>
#include <string>

#include "platform/desktop/command_target.h"
#include "toolkit/text/text_view.h"

namespace nuvel {

// The text window of articles and messages: a TextView with the keyboard, the mouse and the text
// commands of the Edit menu. Read-only, it has no frame and its keys scroll.
class BigEdit : public TextView, public CommandTarget {
 public:
  BigEdit(QWidget* parent, bool readOnly, bool wordWrap, const TextOptions& options);

  // Searches from the start or from the caret, and selects the match; tells the user when there is
  // none. The text becomes that of Find Next.
  bool FindString(bool fromStart, const std::string& text);

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool ScrollKey(int key, bool ctrl);
  bool CaretKey(int key, bool ctrl, bool extend);
  bool EditingKey(const QKeyEvent& event);
  void Type(const QString& text);
  void DragSelection();

  void AddTextCommands();
  bool IsEditable() const { return !IsReadOnly(); }
  bool HasSelection() const { return Editor().HasSelection(); }
  bool CanCut() const { return IsEditable() && HasSelection(); }
  bool CanFindNext() const { return !findText_.empty(); }
  void Cut();
  void Copy();
  void Paste();
  void Delete();
  void SelectAll();
  void Rot13();
  void InsertTextFile();
  void Find();
  void FindNext();
  void CopyUrl();
  bool SelectMatch(const std::function<std::optional<TextRange>(const TextBuf&)>& search);

  std::string findText_;
  bool selecting_ = false;
  QPoint pointer_;
  std::unique_ptr<Ticker> autoScroller_;
};

}  // namespace nuvel
