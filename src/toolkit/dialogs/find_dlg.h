#pragma once

#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {

// Asks for a text and stays open until it has been found.
class FindDlg : public YDialog {
 public:
  static constexpr int kResourceId = 20651;
  enum Control { kText = 101, kFindFirst = 102, kFindNext = 103 };

  // Opens over the window that `owner` lies in. The text limit is that of a YEdit.
  FindDlg(QWidget* owner, std::string_view caption, std::string_view startText, int textLimit);

 protected:
  // Reports a failure itself.
  virtual bool Search(bool fromStart, const std::string& text) = 0;

 private:
  void UpdateButtons();
  void Find(bool fromStart);
};

}  // namespace nuvel
