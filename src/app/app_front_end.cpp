/*
 * Passes calls on to the main window or to dialogs that get it as their parent, and keeps no state
 * of its own. The connect notice and the progress dialog belong to the caller, who decides by
 * destroying them how long they last.
 */
#include "app/app_front_end.h"

#include "app/dialogs/connect_dlg.h"
#include "app/dialogs/password_dlg.h"
#include "app/frame/main_win.h"
#include "app/preferences/group_props_dlg.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/progress_dlg.h"

namespace nuvel {

void AppFrontEnd::SetStatusMessage(std::string_view text, StatusPaint paint) {
  NewsReaderMainWin::SetStatusMessage(text, paint);
}

void AppFrontEnd::SetTaskStatus(std::string_view text) { NewsReaderMainWin::SetTaskStatus(text); }

std::optional<std::string> AppFrontEnd::AskPassword() {
  return RunPasswordDlg(GetNewsReaderMainWin());
}

std::unique_ptr<OnlineFrontEnd::ConnectNotice> AppFrontEnd::ShowConnectNotice() {
  return std::make_unique<ConnectDlg>(GetNewsReaderMainWin());
}

std::unique_ptr<Progress> AppFrontEnd::ShowGroupUpdateProgress() {
  constexpr int kUpdatingGroupsDialog = 20697;
  auto dialog = std::make_unique<ProgressDlg>(GetNewsReaderMainWin(), kUpdatingGroupsDialog,
                                              LoadResString(IDS_PROGRAM_NAME),
                                              LoadResString(IDS_UPDATING_GROUPS));
  // Created before it is handed over, as the caller knows it just as a Progress.
  dialog->Create();
  return dialog;
}

bool AppFrontEnd::EditGroupProps(GroupProps& props) {
  // The qualification is needed: inside the class the plain name finds this member, which hides
  // the free function.
  return nuvel::EditGroupProps(GetNewsReaderMainWin(), props);
}

}  // namespace nuvel
