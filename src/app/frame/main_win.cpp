#include "app/frame/main_win.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <exception>

#include "app/frame/mdi_client.h"
#include "app/frame/placement.h"
#include "app/frame/splash_screen.h"
#include "app/news_reader_app.h"
#include "app/setup/first_run.h"
#include "core/base/format.h"
#include "core/base/message_box.h"
#include "core/settings/settings_changed.h"
#include "core/time/win_change.h"
#include "core/time/zoned_time.h"
#include "online/attachments/binaries.h"
#include "online/tasks/task_mgr.h"
#include "platform/desktop/accelerators.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/desktop.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

NewsReaderMainWin* theMainWin = nullptr;

}  // namespace

NewsReaderMainWin* GetNewsReaderMainWin() { return theMainWin; }

NewsReaderMainWin::NewsReaderMainWin(NewsReaderApp& app)
    : app_(app),
      client_(new NewsReaderMDIClient(this)),
      actions_(this, [this] { return CommandOrigin(); }),
      menus_(*menuBar(), actions_, *client_),
      bars_(*this, actions_),
      fieldCommands_([this] { return CommandOrigin(); }, app) {
  setWindowTitle(
      ToQt(FormatString("%s Beta v%s", LoadResString(IDS_PROGRAM_NAME), kProgramVersion)));
  QApplication::setWindowIcon(Picture(IDI_PROGRAM));
  setContextMenuPolicy(Qt::NoContextMenu);
  setCentralWidget(client_);
  SetAccelerators(this, IDA_FRAME);
  SetNextTarget(&fieldCommands_);
  AddCommands(this,
              {
                  {CM_STARTUPDONE, &NewsReaderMainWin::StartupDone},
                  {CM_ABOUT, &NewsReaderMainWin::ShowAbout},
                  {CM_EXIT, &NewsReaderMainWin::close},
                  {CM_FILEPRINTERSETUP, [](NewsReaderMainWin& self) { self.printer_.Setup(); }},
              });
  Listen();
  theMainWin = this;
}

// The windows go while the frame is whole: closing their documents may write to the status bar.
NewsReaderMainWin::~NewsReaderMainWin() {
  client_->disconnect(this);
  hide();
  qDeleteAll(client_->subWindowList());
  theMainWin = nullptr;
}

void NewsReaderMainWin::SetupWindow() {
  splash_ = std::make_unique<SplashScreen>(*this, SplashScreen::Mode::StartUp);
  const WindowPlacement placement = MainWindowPlacement();
  setGeometry(NormalRectOf(placement));
  // A frame closed minimized comes back as the window that it was: without a task bar, an icon
  // would be nowhere to be seen.
  setWindowState(WindowStateOf(placement) & ~Qt::WindowMinimized);
  RunGuarded([this] { client_->Execute(CM_OPENNEWSGROUPWINDOW); });
}

void NewsReaderMainWin::BringToFront() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  for (QWidget* window : {static_cast<QWidget*>(this), QApplication::activeModalWidget()}) {
    if (!window || !window->isVisible()) continue;
    window->raise();
    window->activateWindow();
  }
}

// Without asking, no window keeps the program from ending: each has kept what it could in
// SaveState.
bool NewsReaderMainWin::CanClose(bool mayAsk) {
  if (mayAsk && !client_->CanCloseChildren()) return false;
  SavePlacement();
  return true;
}

// One window that fails to save keeps none of the others from it. The box names the window whose
// text could not be kept.
void NewsReaderMainWin::SaveState() {
  for (MdiChild* child : client_->Children()) {
    try {
      child->SaveForEnd();
    } catch (const std::exception& error) {
      MessageBoxText(MB_OK | MB_ICONEXCLAMATION, child->Caption(), error.what());
    }
  }
  SavePlacement();
}

void NewsReaderMainWin::SetStatusMessage(std::string_view text, StatusPaint paint) {
  if (theMainWin) theMainWin->bars_.SetMessage(text, paint);
}

void NewsReaderMainWin::SetTaskStatus(std::string_view text) {
  if (!theMainWin) return;
  theMainWin->bars_.SetTaskStatus(text);
  RequestIdle();
}

// Not the application's focus widget, which is the menu bar while a menu is open.
QWidget* NewsReaderMainWin::CommandOrigin() {
  MdiChild* child = client_->ActiveChild();
  if (!child) return client_;
  return child->focusWidget() ? child->focusWidget() : child;
}

bool NewsReaderMainWin::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      bars_.ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
      return true;
    case QEvent::WindowDeactivate:
      bars_.HideTip();
      break;
    case QEvent::LocaleChange:
      NotifyWinChange("intl");
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void NewsReaderMainWin::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!app_.CanClose()) return;
  event->accept();
  app_.End();
}

void NewsReaderMainWin::Listen() {
  connect(client_, &QMdiArea::subWindowActivated, this, [this] { MergeMenus(); });
  subscriptions_ = {
      WM_SETTINGS_CHANGED.Subscribe([this](const SetN& changed) { SettingsChanged(changed); }),
      WM_TASK_LAUNCH_FILES.Subscribe([](const auto& files) { LaunchSavedFiles(*files); }),
  };
}

void NewsReaderMainWin::SettingsChanged(const SetN& changed) {
  if (AnyChanged(changed, {SettingId::TimeZoneMinutesFromGMT, SettingId::TimeZoneObserveDST})) {
    AbsDateStatics::Reload();
  }
  NewsReaderApp::GetTaskMgr().SettingsChanged(changed);
  if (AnyChanged(changed, {SettingId::ViewShowToolBar, SettingId::ViewShowStatusBar})) {
    bars_.ShowAsTheSettingsSay();
  }
}

// The windows come first, since what they do now decides what the buttons show.
bool NewsReaderMainWin::IdleAction() {
  client_->IdleAction();
  MergeMenus();
  bars_.IdleAction();
  return false;
}

void NewsReaderMainWin::MergeMenus() {
  if (const MdiChild* child = client_->ActiveChild()) menus_.Merge(child->Menu());
}

void NewsReaderMainWin::ShowAbout() {
  if (!splash_) splash_ = std::make_unique<SplashScreen>(*this, SplashScreen::Mode::About);
}

void NewsReaderMainWin::StartupDone() {
  splash_.reset();
  if (std::exchange(started_, true)) return;
  IdleAction();
  show();
  activateWindow();
  RunSetup();
}

void NewsReaderMainWin::RunSetup() {
  const SetupResult result = RunFirstRunSetup();
  if (result == SetupResult::Exit) close();
  if (result == SetupResult::GetGroupList) {
    NewsReaderApp::GetTaskMgr().GetNewGroups(/*complete=*/true, ExtinctGroupMode::Keep);
  }
}

void NewsReaderMainWin::SavePlacement() {
  if (!started_) return;
  SetPlacementSetting(SettingId::ViewMainWindowPosition,
                      MakePlacement(normalGeometry(), windowState()));
}

}  // namespace nuvel
