#pragma once

#include <memory>

#include "platform/desktop/command_target.h"
#include "platform/desktop/help.h"

namespace nuvel {

class AppFrontEnd;
class DocMgr;
class NewsReaderMainWin;
class NewsReaderMDIClient;
class TaskMgr;
class TaskMgrView;
class WinIniWatcher;

// The one application object. It takes the commands that no window takes.
class NewsReaderApp : public CommandTarget {
 public:
  // Works in the current directory. `docMgr` must outlive it, and serve no other.
  explicit NewsReaderApp(DocMgr& docMgr);
  ~NewsReaderApp() override;

  static NewsReaderApp& GetApp();
  static DocMgr& GetDocMgr();
  static TaskMgr& GetTaskMgr();
  // The parent of dialogs. Null while there is no main window, or no application.
  static QWidget* GetMainWindow();
  static NewsReaderMDIClient& GetMDIClient();
  static void ShowHelpContext(int context);

  void InitMainWindow();
  // Runs the event loop until the frame has closed. Returns the exit code.
  int Run();
  // Asks what has to be asked. When it answers true, everything is saved and the program offline.
  bool CanClose();
  // For the frame, once it has closed.
  void End();
  // Saves what CanClose would, but asks nobody and stays online.
  void SaveState();
  // Closes the frame for the desktop, after SaveState: nothing is asked, running tasks are
  // stopped, since nobody may be there to answer before the process is killed.
  bool CloseForDesktop();

  bool CallWinHelp(HelpCommand command, int data);
  const HelpViewer& Help() const { return help_; }

 private:
  void RegisterDocuments();
  void AddCommandTable();
  bool ConfirmStoppingTasks();
  void GoOfflineAndWait();

  DocMgr& docMgr_;
  std::unique_ptr<AppFrontEnd> frontEnd_;
  std::unique_ptr<TaskMgrView> taskMgrView_;
  std::unique_ptr<NewsReaderMainWin> mainWin_;
  std::unique_ptr<WinIniWatcher> winIniWatcher_;
  HelpViewer help_;
  Subscription helpRequests_;
  bool helpUsed_ = false;
  bool running_ = false;
  bool closing_ = false;
  bool mayAsk_ = true;
};

}  // namespace nuvel
