#include "support/app/test_app.h"

#include <QApplication>
#include <QTest>
#include <stdexcept>

#include "core/settings/settings.h"
#include "online/tasks/task_mgr.h"

namespace nuvel {
namespace {

constexpr int kTaskPatienceMs = 120'000;
constexpr int kClosedPort = 1;

void SetUpUser() {
  SetStringSetting(SettingId::ProfileFullName, "Tess Tester");
  SetStringSetting(SettingId::ProfileEMailAddress, "tess@example.org");
  SetStringSetting(SettingId::ServersNewsServer, "127.0.0.1");
  SetStringSetting(SettingId::ServersMailServer, "127.0.0.1");
  SetIntSetting(SettingId::ServersNNTPPort, kClosedPort);
  SetIntSetting(SettingId::ServersSMTPPort, kClosedPort);
}

}  // namespace

TestApp::TestApp(const std::function<void()>& prepare) {
  SetUpUser();
  if (prepare) prepare();
  FlushSettings();
  Start();
}

TestApp::TestApp(const std::string& folder) : workspace(folder) { Start(); }

TestApp::~TestApp() = default;

bool TestApp::Exit() {
  if (!Frame().close()) return false;
  app_.reset();
  docMgr_.reset();
  return true;
}

void TestApp::Restart() {
  if (app_ && !Exit()) throw std::runtime_error("The program refused to end.");
  Start();
}

bool TestApp::Command(int id) {
  const bool executed = SendCommand(Frame().CommandOrigin(), id);
  Settle();
  return executed;
}

CommandState TestApp::StateOf(int id) const { return QueryCommand(Frame().CommandOrigin(), id); }

void TestApp::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(Frame().windowHandle(), key, modifiers);
  Settle();
}

// The window manager's part is played here: without one, nobody takes over from a closed dialog.
void TestApp::Settle() {
  bool idle = false;
  const IdleHandler lastOfAll([&] { return idle = true, false; });
  if (Frame().isVisible() && !QApplication::activeModalWidget()) Frame().activateWindow();
  PumpWaitingMessages();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  idle = false;
  RequestIdle();
  RunLoopUntil([&] { return idle; });
}

bool TestApp::FinishTasks() {
  Settle();
  const auto done = [] { return !NewsReaderApp::GetTaskMgr().HasTasks(/*includeOffline=*/true); };
  const bool finished = RunLoopUntil(done, kTaskPatienceMs);
  Settle();
  return finished;
}

void TestApp::Start() {
  docMgr_ = std::make_unique<DocMgr>();
  app_ = std::make_unique<NewsReaderApp>(*docMgr_);
  app_->InitMainWindow();
  Frame().Execute(CM_STARTUPDONE);
  Settle();
}

}  // namespace nuvel
