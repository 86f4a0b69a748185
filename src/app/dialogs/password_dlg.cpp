#include "app/dialogs/password_dlg.h"

#include <QCheckBox>
#include <QLabel>

#include "core/settings/settings.h"
#include "toolkit/dialogs/y_dialog.h"
#include "toolkit/dialogs/y_edit.h"

namespace nuvel {
namespace {

class PasswordDlg : public YDialog {
 public:
  explicit PasswordDlg(QWidget* parent)
      : YDialog(parent, kResourceId, "Server Authorization Password") {
    auto* password = new YEdit(this, kPassword);
    password->setEchoMode(QLineEdit::Password);
    SetContents(ui::Column({
        ui::Label("&Please enter your password:"),
        ui::Wide(password, 44),
        ui::Check(kRemember, "&Remember password between sessions"),
        ui::OkCancelHelp(),
    }));
  }

  std::string Password() const { return GetItemText(kPassword); }

 private:
  static constexpr int kResourceId = 20683;
  enum Control { kPassword = 101, kRemember = 102 };

  void CmOk() override {
    if (IsItemChecked(kRemember)) {
      SetIntSetting(SettingId::ProfileSavePassword, 1);
      SetScrambledSetting(SettingId::ProfilePassword, Password());
    }
    YDialog::CmOk();
  }
};

}  // namespace

std::optional<std::string> RunPasswordDlg(QWidget* parent) {
  PasswordDlg dialog(parent);
  if (dialog.RunModal() != IDOK) return std::nullopt;
  return dialog.Password();
}

}  // namespace nuvel
