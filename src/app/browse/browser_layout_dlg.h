#pragma once

#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {

class LayoutButtons;

// Offers the layouts, and the arrangements of the selected one, as pictures.
class BrowserLayoutDlg : public YDialog {
 public:
  static constexpr int kResourceId = 20569;
  enum Control { kLayouts = 102, kArrangements = 104 };

  BrowserLayoutDlg(QWidget* parent, int layout, int arrangement);

  int ChosenLayout() const;
  int ChosenArrangement() const;

 private:
  LayoutButtons* layouts_;
  LayoutButtons* arrangements_;
};

// True, with both choices handed back, after OK.
bool RunLayoutDialog(QWidget* parent, int& layout, int& arrangement);

}  // namespace nuvel
