#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/desktop.h"
#include "toolkit/dialogs/controls.h"
#include "toolkit/dialogs/dialog_layout.h"

namespace nuvel {

class YEdit;

// Over `parent`, or else in the middle of the screen; always with its top left corner in view.
QPoint CenteredPosition(QSize size, std::optional<QRect> parent, QRect screen);

// The base of every dialog, and of the forms that lie inside another window. A derived class builds
// its controls in its constructor (SetContents) and fills them there or in SetupWindow. They can
// still be read after the run.
class YDialog : public QDialog {
 public:
  struct ChildForm {};
  static constexpr int kNotRun = -1;

  // The resource id is also the help context. The parent may be any widget of the owning window.
  YDialog(QWidget* parent, int resourceId, std::string_view caption);
  YDialog(QWidget* parent, int resourceId, std::string_view caption, int helpContext);
  // Enter and Esc reach CmOk and CmCancel, which such a form overrides.
  YDialog(ChildForm, QWidget* parent, int resourceId);

  // Returns what was given to CloseWindow or Destroy. The other windows get no input meanwhile.
  int RunModal();
  bool IsRunningModal() const { return runningModal_; }
  // Shows it without waiting.
  virtual void Create();
  // Ends it when CanClose agrees.
  void CloseWindow(int result);
  // Ends it without asking. The object lives on.
  virtual void Destroy(int result);
  // Refuses, with the edit's message, while an enabled edit holds an invalid text.
  virtual bool CanClose();
  YEdit* FirstInvalidEdit() const;

  int ResourceId() const { return resourceId_; }
  virtual int GetHelpContext() const { return helpContext_; }
  void ShowHelp();

  template <typename Control = QWidget>
  Control* Item(int id) const {
    return GetControl<Control>(this, id);
  }
  std::string GetItemText(int id) const;
  void SetItemText(int id, std::string_view text);
  // The user can type at most `limit` characters into the YEdit.
  void SetItemTextLimited(int id, std::string_view text, int limit);
  void EnableItem(int id, bool enable);
  void EnableItems(std::initializer_list<int> ids, bool enable);
  void ShowItem(int id, bool show);
  QRect GetItemRect(int id) const;
  void MoveItem(int id, const QRect& rect);
  // An edit's text is selected as well.
  void GotoControl(QWidget* control);
  void GotoItem(int id);
  void CheckItem(int id, bool checked);
  // False for a grey box.
  bool IsItemChecked(int id) const;
  void SetDefaultButton(int id);

  void setVisible(bool visible) override;
  void reject() override;

 protected:
  // Call once. The buttons IDOK (the default), IDCANCEL and IDHELP need no handlers.
  void SetContents(ui::Item contents);
  // When the button is clicked, or the radio button becomes the checked one.
  void OnCommand(int id, std::function<void()> handler);
  // When the text of an edit or combo box, or the current row of a list, changes.
  void OnChange(int id, std::function<void()> handler);

  // Runs just before the dialog appears.
  virtual void SetupWindow();
  bool IsSetUp() const { return setUp_; }
  void EnsureSetUp();
  virtual void CmOk() { CloseWindow(IDOK); }
  virtual void CmCancel() { Destroy(IDCANCEL); }

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CenterWindow();

  int resourceId_;
  int helpContext_;
  bool isChildForm_ = false;
  bool setUp_ = false;
  bool runningModal_ = false;
  int result_ = IDCANCEL;
};

}  // namespace nuvel
