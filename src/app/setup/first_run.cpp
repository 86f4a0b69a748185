/*
 * Decides how the program starts: go on, exit, or fetch the list of groups. A stored news server
 * counts as a finished setup, and nothing is asked; otherwise the setup dialog has to end with OK
 * for the program to go on.
 */
#include "app/setup/first_run.h"

#include "app/news_reader_app.h"
#include "app/setup/setup_dlg.h"
#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/settings/settings.h"
#include "store/groups/group_file_view.h"

namespace nuvel {
namespace {

bool WantsGroupList() {
  return MessageBoxText(MB_YESNO | MB_ICONQUESTION, kSetupCaption,
                        "The next step in setting up Nuvel is to go online and get a complete list "
                        "of newsgroups available from your server.\r\n\r\n(This operation could "
                        "take several minutes if your server carries many newsgroups, so be "
                        "patient.)\r\n\r\nDo you want to go online now?") == IDYES;
}

}  // namespace

SetupResult RunFirstRunSetup() {
  // A name of blanks alone counts as no server.
  if (!TrimBlanks(GetStringSetting(SettingId::ServersNewsServer)).empty()) return SetupResult::GoOn;
  if (SetupDlg(NewsReaderApp::GetMainWindow()).RunModal() != IDOK) return SetupResult::Exit;
  const bool hasGroups = !GroupFileView(NewsReaderApp::GetDocMgr()).IsEmpty();
  // Where groups are already present, || skips the question; a No also goes on without fetching.
  return hasGroups || !WantsGroupList() ? SetupResult::GoOn : SetupResult::GetGroupList;
}

}  // namespace nuvel
