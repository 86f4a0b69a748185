#pragma once

#include "core/base/progress.h"
#include "toolkit/dialogs/y_dialog.h"

class QProgressBar;

namespace nuvel {

enum ProgressDialogId { IDD_COPYING_GROUPS = 20696, IDD_UPDATING_GROUPS = 20697 };

// A percentage bar for work that runs inside one handler. From Create until it is destroyed the
// other windows are painted but get no input, and the user cannot close it.
class ProgressDlg : public YDialog, public Progress {
 public:
  ProgressDlg(QWidget* parent, ProgressDialogId id);

  void Create() override;
  void BeginPhase(int percent) override;
  // Work of no size counts as done.
  void SetProgress(int64_t done, int64_t total) override;
  // Handles the waiting events when the bar has moved.
  void SetValue(int percent);
  int Value() const;

 protected:
  void CmCancel() override {}

 private:
  static constexpr int kWhole = 100;

  QProgressBar* gauge_;
  int completed_ = 0;
  int span_ = kWhole;
};

}  // namespace nuvel
