#include "app/dialogs/refresh_groups_dlg.h"

#include <QGroupBox>

#include "app/news_reader_app.h"
#include "core/settings/settings.h"
#include "online/tasks/task_mgr.h"
#include "toolkit/dialogs/radio_group.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {
namespace {

class RefreshGroupsDlg : public YDialog {
 public:
  explicit RefreshGroupsDlg(QWidget* parent) : YDialog(parent, kResourceId, "Refresh Groups List") {
    SetContents(ui::Column({
        ui::Group("What to Do With Extinct Groups",
                  {ui::Radios(kFirstMode,
                              {"&Keep all extinct groups", "Delete extinct groups that are &Empty",
                               "Delete &All extinct groups"})}),
        ui::OkCancelHelp(),
    }));
    modes_.SetSelection(std::max(0, GetIntSetting(SettingId::GroupsRefreshMode)));
    GotoItem(kFirstMode + modes_.GetSelection());
  }

 private:
  static constexpr int kResourceId = 20643;
  static constexpr int kFirstMode = 101;

  void CmOk() override {
    const int mode = modes_.GetSelection();
    SetIntSetting(SettingId::GroupsRefreshMode, mode);
    TaskMgr& tasks = NewsReaderApp::GetTaskMgr();
    if (tasks.GetNewGroups(/*complete=*/true, static_cast<ExtinctGroupMode>(mode))) YDialog::CmOk();
  }

  RadioGroup modes_{this, kFirstMode, 3};
};

}  // namespace

void RunRefreshGroupsDlg(QWidget* parent) { RefreshGroupsDlg(parent).RunModal(); }

}  // namespace nuvel
