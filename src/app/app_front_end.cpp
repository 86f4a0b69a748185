#include "app/app_front_end.h"

#include "app/frame/main_win.h"
#include "toolkit/dialogs/progress_dlg.h"

namespace nuvel {

void AppFrontEnd::SetStatusMessage(std::string_view text, StatusPaint paint) {
  NewsReaderMainWin::SetStatusMessage(text, paint);
}

void AppFrontEnd::SetTaskStatus(std::string_view text) { NewsReaderMainWin::SetTaskStatus(text); }

std::optional<std::string> AppFrontEnd::AskPassword() { return std::nullopt; }

std::unique_ptr<OnlineFrontEnd::ConnectNotice> AppFrontEnd::ShowConnectNotice() { return nullptr; }

std::unique_ptr<Progress> AppFrontEnd::ShowGroupUpdateProgress() {
  auto dialog = std::make_unique<ProgressDlg>(GetNewsReaderMainWin(), IDD_UPDATING_GROUPS);
  dialog->Create();
  return dialog;
}

bool AppFrontEnd::EditGroupProps(GroupProps& /*props*/) { return false; }

}  // namespace nuvel
