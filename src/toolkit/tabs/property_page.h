#pragma once

#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {

class TPropertyDialog;

// One page of a TPropertyDialog. SetupWindow fills its controls and Apply reads them.
class TPropertyPage : public YDialog {
 public:
  static constexpr int kThisPage = -1;

  explicit TPropertyPage(int resourceId) : YDialog(ChildForm(), nullptr, resourceId) {}

  // For TPropertyDialog::AddPage.
  void SetOwner(TPropertyDialog& owner, int index);
  using YDialog::EnsureSetUp;
  using YDialog::IsSetUp;

  void Select(int index = kThisPage);
  void SelectNext();
  void SelectPrevious();
  void Activate() { Select(); }

  // It has just come to the front.
  virtual void Activated() {}
  // Asked of every page on OK, also of one that was never set up. Says itself why not.
  virtual bool CanLeave() { return true; }
  // False keeps the dialog open.
  virtual bool Apply() { return true; }

 protected:
  void CmOk() override;
  void CmCancel() override;

 private:
  TPropertyDialog* owner_ = nullptr;
  int index_ = 0;
};

}  // namespace nuvel
