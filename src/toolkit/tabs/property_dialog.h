#pragma once

#include <memory>

#include "toolkit/dialogs/y_dialog.h"
#include "toolkit/tabs/property_page.h"
#include "toolkit/tabs/tab_rows.h"

namespace nuvel {

class TPropertyTab;

// Pages under a strip of tabs, with OK, Cancel and Help. Tab goes round the strip, the page in
// front and the buttons.
class TPropertyDialog : public YDialog {
 public:
  static constexpr int kCurrentPage = -1;

  // `style` is TabStyle flags.
  TPropertyDialog(QWidget* parent, int resourceId, std::string_view caption, unsigned style);

  // Before the run.
  void AddPage(std::string_view caption, std::unique_ptr<TPropertyPage> page,
               bool selectable = true);
  int GetPageCount() const;
  TPropertyPage& GetPage(int index = kCurrentPage) const;
  void SelectPage(int index);
  void NextPage();
  void PreviousPage();

  // That of the page in front.
  int GetHelpContext() const override;
  // No page is applied until all of them have agreed and hold valid texts.
  void CmOk() override;
  using YDialog::CmCancel;
  void Destroy(int result) override;

 protected:
  virtual void PageChanged(int /*index*/) {}

  void SetupWindow() override;
  bool event(QEvent* event) override;

 private:
  void BindKey(QKeyCombination key, void (TPropertyDialog::*action)());
  bool Agrees(TPropertyPage& page);
  bool AllPages(const std::function<bool(TPropertyPage&)>& test) const;

  TPropertyTab* strip_;
};

}  // namespace nuvel
