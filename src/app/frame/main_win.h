#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string_view>

#include "app/frame/command_actions.h"
#include "app/frame/field_commands.h"
#include "app/frame/frame_bars.h"
#include "app/frame/frame_menus.h"
#include "app/frame/frame_printer.h"
#include "platform/desktop/command_target.h"
#include "platform/system/notice.h"

namespace nuvel {

class NewsReaderApp;
class NewsReaderMDIClient;
class SetN;
class SplashScreen;

// The frame: menu bar, tool bar, MDI client and status bar.
class NewsReaderMainWin : public QMainWindow, public CommandTarget {
 public:
  explicit NewsReaderMainWin(NewsReaderApp& app);
  ~NewsReaderMainWin() override;

  // Shows the splash and opens the first browse window. The frame stays hidden until
  // CM_STARTUPDONE.
  void SetupWindow();
  // Brings the splash, or the frame with its open dialog, to the front.
  void BringToFront();
  // Asks every window unless the program ends without asking, after SaveState; then notes the
  // frame's placement.
  bool CanClose(bool mayAsk);
  // Notes what closing would, but asks nobody.
  void SaveState();

  // Both do nothing while there is no main window.
  static void SetStatusMessage(std::string_view text, StatusPaint paint = StatusPaint::Now);
  static void SetTaskStatus(std::string_view text);

  // Shows a context menu; its commands go where the menu bar's do.
  void TrackPopup(MenuId menu, QPoint screenPoint) { menus_.TrackPopup(menu, screenPoint); }

  // Made at the first use, since asking the print system can take seconds.
  QPrinter& GetPrinter() { return printer_.Get(); }
  // Runs the print dialog (no page range) and, when the user agrees, `printout`.
  void Print(const std::function<void(QPrinter&)>& printout) { printer_.Print(printout); }

  NewsReaderMDIClient& MDIClient() const { return *client_; }
  // The widget to which the commands of the menus and the tool bar are offered first.
  QWidget* CommandOrigin();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Listen();
  void SettingsChanged(const SetN& changed);
  bool IdleAction();
  void MergeMenus();
  void ShowAbout();
  void StartupDone();
  void RunSetup();
  void SavePlacement();

  NewsReaderApp& app_;
  NewsReaderMDIClient* client_;
  CommandActions actions_;
  FrameMenus menus_;
  FrameBars bars_;
  FieldCommands fieldCommands_;
  FramePrinter printer_{this};
  std::unique_ptr<SplashScreen> splash_;
  bool started_ = false;
  std::vector<Subscription> subscriptions_;
  IdleHandler idle_{[this] { return IdleAction(); }};
};

// Null while there is none.
NewsReaderMainWin* GetNewsReaderMainWin();

}  // namespace nuvel
