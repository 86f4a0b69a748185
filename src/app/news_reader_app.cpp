/*
 * Holds the application together: the constructor prepares settings and documents, InitMainWindow
 * builds the frame, and Run keeps the event loop going until End leaves it. Closing passes through
 * CanClose, which asks, saves and goes offline in that order, so that a refusal leaves the program
 * as it was online. The flags running_, closing_ and mayAsk_ carry the state of these calls from
 * one method to another.
 */
#include "app/news_reader_app.h"

#include <QApplication>
#include <QScopedValueRollback>

#include "app/app_front_end.h"
#include "app/browse/article.h"
#include "app/compose/msg_win.h"
#include "app/frame/main_win.h"
#include "core/base/message_box.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "core/time/win_change.h"
#include "core/time/zoned_time.h"
#include "online/outbox/out_box.h"
#include "online/tasks/task_mgr.h"
#include "platform/desktop/win_ini_watcher.h"
#include "platform/desktop/working_directory.h"
#include "store/store_documents.h"

namespace nuvel {
namespace {

// Set only while the application object lives. GetApp, GetDocMgr, GetTaskMgr and ShowHelpContext
// dereference it without a test.
NewsReaderApp* theApp = nullptr;

}  // namespace

NewsReaderApp::NewsReaderApp(DocMgr& docMgr)
    : docMgr_(docMgr), frontEnd_(std::make_unique<AppFrontEnd>()) {
  InitSettingsFile();
  AbsDateStatics::Reload();
  RegisterDocuments();
  AddCommandTable();
  helpRequests_ = WM_HELP_CONTEXT.Subscribe(ShowHelpContext);
  // Comes last, so the accessors that go through theApp cannot be used by the steps above.
  theApp = this;
}

NewsReaderApp::~NewsReaderApp() {
  // The windows go first, while the task manager and theApp are still there for their destructors
  // to use.
  mainWin_.reset();
  taskMgrView_.reset();
  theApp = nullptr;
}

NewsReaderApp& NewsReaderApp::GetApp() { return *theApp; }

DocMgr& NewsReaderApp::GetDocMgr() { return theApp->docMgr_; }

TaskMgr& NewsReaderApp::GetTaskMgr() { return theApp->taskMgrView_->Get(); }

QWidget* NewsReaderApp::GetMainWindow() { return GetNewsReaderMainWin(); }

NewsReaderMDIClient& NewsReaderApp::GetMDIClient() { return GetNewsReaderMainWin()->MDIClient(); }

void NewsReaderApp::ShowHelpContext(int context) { theApp->CallWinHelp(HELP_CONTEXT, context); }

void NewsReaderApp::InitMainWindow() {
  mainWin_ = std::make_unique<NewsReaderMainWin>(*this);
  // A separate step from construction, so mainWin_ is already set while the window sets itself up.
  mainWin_->SetupWindow();
  winIniWatcher_ = std::make_unique<WinIniWatcher>([] { NotifyWinChange(); });
}

int NewsReaderApp::Run() {
  const QScopedValueRollback<bool> running(running_, true);
  return QApplication::exec();
}

// Settings that cannot be written are reported, but do not keep the program from ending.
bool NewsReaderApp::CanClose() {
  // The event loop can run again below, during a question or the wait for the tasks, and bring a
  // second request to close. That one is refused, and the first goes on.
  if (closing_) return false;
  const QScopedValueRollback<bool> closing(closing_, true);
  // Both answers are needed before anything is flushed or taken offline; a no to the first skips
  // the second.
  if (!ConfirmStoppingTasks() || !mainWin_->CanClose(mayAsk_)) return false;
  RunGuarded(FlushSettings);
  // Help is told to quit only if it was called in this run.
  if (helpUsed_) CallWinHelp(HELP_QUIT, 0);
  GoOfflineAndWait();
  return true;
}

void NewsReaderApp::End() {
  // Without a running loop there is nothing to leave, so a call before Run does nothing.
  if (running_) QApplication::exit(EXIT_SUCCESS);
}

void NewsReaderApp::SaveState() {
  mainWin_->SaveState();
  FlushAndAnnounceSettings();
}

bool NewsReaderApp::CloseForDesktop() {
  // close() has no parameter for this, so the ban on questions travels in a member that CanClose
  // and ConfirmStoppingTasks read. The rollback lets later attempts ask again if this one fails.
  const QScopedValueRollback<bool> asking(mayAsk_, false);
  return mainWin_->close();
}

bool NewsReaderApp::CallWinHelp(HelpCommand command, int data) {
  if (GetIntSetting(SettingId::DebuggingTraceHelp)) {
    DiagnosticTrace("newsread",
                    FormatString("Help command=%d data=%d", static_cast<int>(command), data));
  }
  helpUsed_ = true;
  return help_.WinHelp(ProgramDirectory() + "/nuvel.hlp", command, data);
}

// The task manager comes first, since the other documents hand their online work to it.
void NewsReaderApp::RegisterDocuments() {
  docMgr_.Register(std::make_unique<TaskMgrIndexEntry>(*frontEnd_));
  taskMgrView_ = std::make_unique<TaskMgrView>(docMgr_);
  TaskMgr& tasks = taskMgrView_->Get();
  RegisterStoreDocuments(docMgr_, tasks, *frontEnd_);
  docMgr_.Register(std::make_unique<ArticleIndexEntry>());
  docMgr_.Register(std::make_unique<OutBoxIndexEntry>(tasks, GetComposeWindows()));
}

bool NewsReaderApp::ConfirmStoppingTasks() {
  // Reads as three ways to go on: no question is allowed, no task is left, offline ones included,
  // or the user agrees.
  return !mayAsk_ || !GetTaskMgr().HasTasks(/*includeOffline=*/true) ||
         Confirm(SettingId::ConfirmCloseWithTasks, "There are active online tasks.  Close Nuvel?");
}

// The frame takes no commands meanwhile: one of them could go online again.
void NewsReaderApp::GoOfflineAndWait() {
  const HourGlass wait;
  TaskMgr& tasks = GetTaskMgr();
  tasks.SetOnline(/*online=*/false, /*noPrompt=*/true);
  // Going offline may be complete at once; then the frame is not disabled at all.
  if (!tasks.IsOnline()) return;
  mainWin_->setEnabled(false);
  // Events are still handled here, which lets the tasks come to their end.
  RunLoopUntil([&] { return !tasks.IsOnline(); });
  mainWin_->setEnabled(true);
}

}  // namespace nuvel
