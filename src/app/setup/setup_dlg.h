#pragma once

#include "app/setup/import_dialogs.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {

class TZEdit;

// Asks a new user for the servers, the address and the time zone. OK writes them to the settings.
class SetupDlg : public YDialog {
 public:
  explicit SetupDlg(QWidget* parent);

  bool CanClose() override;

 private:
  void SetupWindow() override;
  ui::Item Fields();
  void ShowZone();
  void UseOtherProgram();

  TZEdit* zone_;
  ImportChoice choice_;
};

}  // namespace nuvel
