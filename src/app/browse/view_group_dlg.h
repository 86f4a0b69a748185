#pragma once

#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {

// Asks what to do about a group that was chosen for viewing and has no articles.
class ViewGroupDlg : public YDialog {
 public:
  static constexpr int kResourceId = 20654;
  // Each is its button's id, and the result of the run.
  enum Choice { kSample = 101, kAllHeaders = 102, kSubscription = 103 };

  ViewGroupDlg(QWidget* parent, int sampleCount, bool subscribed);
};

}  // namespace nuvel
