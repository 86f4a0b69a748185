#pragma once

#include "platform/desktop/command_target.h"

class QWidget;

namespace nuvel {

class DocMgr;
class NewsReaderMDIClient;
class TaskMgr;

// The one application object. It takes the commands that no window takes.
class NewsReaderApp : public CommandTarget {
 public:
  static NewsReaderApp& GetApp();
  static DocMgr& GetDocMgr();
  static TaskMgr& GetTaskMgr();
  // The parent of dialogs. Null while there is no main window, or no application.
  static QWidget* GetMainWindow();
  static NewsReaderMDIClient& GetMDIClient();
  static void ShowHelpContext(int context);
};

}  // namespace nuvel
