#pragma once

#include <string_view>

#include "core/base/progress.h"
#include "toolkit/dialogs/y_dialog.h"

class QProgressBar;

namespace nuvel {

// A percentage bar for work that runs inside one handler. From Create until it is destroyed the
// other windows are painted but get no input, and the user cannot close it.
class ProgressDlg : public YDialog, public Progress {
 public:
  // The resource id is also the help context; the text stands above the bar.
  ProgressDlg(QWidget* parent, int resourceId, std::string_view caption, std::string_view text);

  void Create() override;
  void BeginPhase(int percent) override;
  // Work of no size counts as done.
  void SetProgress(int64_t done, int64_t total) override;
  // Handles the waiting events when the bar has moved.
  void SetValue(int percent);
  int Value() const;
  // When something in the program has closed the dialog, as an end of the program does.
  bool StopRequested() const override { return stopRequested_; }

 protected:
  void CmCancel() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  static constexpr int kWhole = 100;

  QProgressBar* gauge_;
  int completed_ = 0;
  int span_ = kWhole;
  bool stopRequested_ = false;
};

}  // namespace nuvel
