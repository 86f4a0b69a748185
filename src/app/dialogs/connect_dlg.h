#pragma once

#include "online/front_end.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {

// On the screen for as long as it lives; the user cannot close it.
class ConnectDlg : public YDialog, public OnlineFrontEnd::ConnectNotice {
 public:
  explicit ConnectDlg(QWidget* parent);

 protected:
  void CmCancel() override {}
};

}  // namespace nuvel
