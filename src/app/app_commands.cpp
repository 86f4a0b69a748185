// The commands that belong to no window.

#include "app/compose/msg_win.h"
#include "app/dialogs/news_font_dlg.h"
#include "app/dialogs/refresh_groups_dlg.h"
#include "app/dialogs/sig_dlg.h"
#include "app/dialogs/start_log_dlg.h"
#include "app/news_reader_app.h"
#include "app/preferences/group_props_dlg.h"
#include "app/preferences/preferences.h"
#include "app/print/page_setup_dlg.h"
#include "core/base/message_box.h"
#include "core/settings/settings.h"
#include "online/net/debug_log.h"
#include "online/outbox/addresses.h"
#include "online/outbox/msg_view.h"
#include "online/outbox/replies.h"
#include "online/tasks/task_mgr.h"
#include "store/groups/group_file_view.h"

namespace nuvel {
namespace {

using AppCommand = Command<NewsReaderApp>;

// Asks the application at each call, so that no command here holds a reference of its own to the
// task manager.
TaskMgr& Tasks() { return NewsReaderApp::GetTaskMgr(); }

void GetNewGroups() { Tasks().GetNewGroups(/*complete=*/false, ExtinctGroupMode::Keep); }

void GetNewHeadersInSubscribedGroups() {
  const GroupFileView groups(NewsReaderApp::GetDocMgr());
  const SetN subscribed = groups.SubscribedGroups();
  // With no subscribed group the task manager is not called at all; a message tells why nothing
  // happens.
  if (subscribed.IsEmpty()) {
    MessageBoxText(MB_ICONINFORMATION, {}, "There are no subscribed groups.");
  } else {
    Tasks().GetNewHeaders(HeaderFetchMode::New, subscribed);
  }
}

void GetMarkedBodies() {
  // The server check comes first, and when it fails no body is requested. The view is a temporary
  // that is gone at the end of the statement.
  if (CheckNewsServer()) GroupFileView(NewsReaderApp::GetDocMgr()).RetrieveMarkedBodies();
}

void PostQueued() { OutBoxView(NewsReaderApp::GetDocMgr()).SendQueued(); }

void WriteArticle() { NewArticle(GetComposeWindows(), {}); }

void WriteEmail() { NewEmail(GetComposeWindows()); }

// Opens an email to the given address with the topic, the program's name and its version in the
// subject, so a bug report starts with "Bug Report (" and ends with the version and ")".
void WriteToMakers(std::string_view address, std::string_view topic) {
  NewEmail(GetComposeWindows(), address,
           FormatString("%s (%s version %s)", topic, kProgramName, kProgramVersion));
}

void WriteBugReport() { WriteToMakers(kBugReportAddress, "Bug Report"); }

void WriteComments() { WriteToMakers(kCommentsAddress, "Beta Comment"); }

// Asks for the opposite of the present state, the same state that CheckWhileOnline shows as the
// check mark.
void ToggleOnline() { Tasks().SetOnline(!Tasks().IsOnline(), /*noPrompt=*/false); }

// Fills in the check mark and leaves the rest of the state alone, so the command can be chosen
// both ways.
void CheckWhileOnline(NewsReaderApp&, CommandState& state) { state.checked = Tasks().IsOnline(); }

void StopAllTasks() { Tasks().StopAllTasks(); }

// Offline tasks count too, so the command that stops tasks goes by them as well.
bool HasTasks(NewsReaderApp&) { return Tasks().HasTasks(/*includeOffline=*/true); }

void CheckWhileLogging(NewsReaderApp&, CommandState& state) { state.checked = IsDebugLogOpen(); }

void ExplainNewGroup() {
  MessageBoxText(MB_OK, "New Group", "Use this dialog to create a new group.");
}

// A command that flips a setting between off and on. Any value other than 0 counts as on, for the
// check mark as for the flip: 0 becomes 1, while 1 or 2 becomes 0. The lambdas copy the setting's
// id, since they outlive this call.
AppCommand SettingToggle(int id, SettingId setting) {
  return {
      id, [=](NewsReaderApp&) { SetIntSetting(setting, !GetIntSetting(setting)); },
      [=](NewsReaderApp&, CommandState& state) { state.checked = GetIntSetting(setting) != 0; }};
}

// The main window is looked up when the command runs, not when the table is built, so the table
// does not depend on the window being there already.
AppCommand DialogItem(int id, void (*run)(QWidget* parent)) {
  return {id, [=](NewsReaderApp&) { run(NewsReaderApp::GetMainWindow()); }};
}

// The id does double duty: it names the command and tells RunFontCommand which of the fonts is
// meant.
AppCommand FontItem(int id) {
  return {id, [=](NewsReaderApp&) { RunFontCommand(NewsReaderApp::GetMainWindow(), id); }};
}

// Items that open one topic pass HELP_CONTEXT with their own command id as data; the others leave
// data at 0.
AppCommand HelpItem(int id, HelpCommand command, int data = 0) {
  return {id, [=](NewsReaderApp& app) { app.CallWinHelp(command, data); }};
}

}  // namespace

// An entry is a command id, its action and, if needed, a third function: either a predicate such
// as HasTasks or one that fills in a CommandState, such as CheckWhileOnline. The helpers above
// build entries whose action needs an id or a setting.
void NewsReaderApp::AddCommandTable() {
  // clang-format off
  AddCommands(this, {
      {CM_GETNEWHEADERSSUBSCRIBED, GetNewHeadersInSubscribedGroups},
      {CM_GETMARKEDBODIES, GetMarkedBodies},
      {CM_GETNEWGROUPS, GetNewGroups},
      {CM_POSTQUEUED, PostQueued},
      {CM_ONLINE, ToggleOnline, CheckWhileOnline},
      {CM_STOPALLTASKS, StopAllTasks, HasTasks},

      {CM_NEWARTICLE, WriteArticle},
      {CM_NEWEMAIL, WriteEmail},
      {CM_BUGREPORT, WriteBugReport},
      {CM_COMMENTS, WriteComments},

      {CM_PAGESETUP, RunPageSetupDlg},
      DialogItem(CM_PREFERENCES, RunPreferences),
      DialogItem(CM_SIGNATURES, RunSigDlg),
      DialogItem(CM_DEFAULTGROUPPROPERTIES, EditDefaultGroupProps),
      DialogItem(CM_REFRESHGROUPSLIST, RunRefreshGroupsDlg),
      DialogItem(CM_DEBUGLOGOPTIONS, RunStartLogDlg),
      FontItem(CM_BROWSERFONT),
      FontItem(CM_SUBJECTFONT),
      FontItem(CM_VARIABLEBODYFONT),
      FontItem(CM_FIXEDBODYFONT),

      {CM_NEWGROUP, ExplainNewGroup},
      {CM_NEWFOLDER, nullptr},
      {CM_FONTS, nullptr},
      SettingToggle(CM_TOGGLETOOLBAR, SettingId::ViewShowToolBar),
      SettingToggle(CM_TOGGLESTATUSBAR, SettingId::ViewShowStatusBar),

      HelpItem(CM_HELPCONTENTS, HELP_CONTENTS),
      HelpItem(CM_HELPSEARCH, HELP_PARTIALKEY),
      HelpItem(CM_HELPHOWTO, HELP_CONTEXT, CM_HELPHOWTO),
      HelpItem(CM_HELPONHELP, HELP_HELPONHELP),
      HelpItem(CM_RELEASENOTES, HELP_CONTEXT, CM_RELEASENOTES),
      {CM_DEBUGLOG, ToggleDebugLog, CheckWhileLogging},
  });
  // clang-format on
}

}  // namespace nuvel
