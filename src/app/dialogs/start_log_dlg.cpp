#include "app/dialogs/start_log_dlg.h"

#include <QCheckBox>
#include <QLabel>

#include "core/settings/settings.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {
namespace {

constexpr int kStartLogDialog = 20703;

struct LogOption {
  int control;
  SettingId setting;
  const char* text;
};

constexpr LogOption kOptions[] = {
    {102, SettingId::DebuggingWinsockLog, "&Log Winsock function calls"},
    {103, SettingId::DebuggingAppendLog, "&Append to existing log"},
    {104, SettingId::DebuggingFileLog, "&Start log automatically when starting Nuvel"},
};

QCheckBox* OptionBox(const LogOption& option) {
  QCheckBox* box = ui::Check(option.control, option.text);
  box->setChecked(GetIntSetting(option.setting));
  return box;
}

class StartLogDlg : public YDialog {
 public:
  explicit StartLogDlg(QWidget* parent)
      : YDialog(parent, kStartLogDialog, "Debug Log Options", /*helpContext=*/0) {
    SetContents(ui::Column({
        OptionBox(kOptions[0]),
        ui::Indent(ui::Text("(WARNING:  This may degrade performance.)")),
        OptionBox(kOptions[1]),
        OptionBox(kOptions[2]),
        ui::OkCancel(),
    }));
  }
};

}  // namespace

void RunStartLogDlg(QWidget* parent) {
  StartLogDlg dialog(parent);
  if (dialog.RunModal() != IDOK) return;
  for (const LogOption& option : kOptions) {
    SetIntSetting(option.setting, dialog.IsItemChecked(option.control));
  }
}

}  // namespace nuvel
