#pragma once

#include <QPointer>
#include <string>

#include "platform/system/notice.h"

namespace nuvel {

// Sent with a context number by F1 and by Help buttons. The application answers it.
inline Notice<int> WM_HELP_CONTEXT;

enum HelpCommand {
  HELP_CONTEXT = 1,
  HELP_QUIT = 2,
  HELP_CONTENTS = 3,
  HELP_HELPONHELP = 4,
  HELP_PARTIALKEY = 0x105,  // Opens the search.
};

class HelpWindow;

// Shows the topics of a help file in a window of their own, which stays usable beside a dialog.
class HelpViewer {
 public:
  HelpViewer();
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // `data` is the context number of HELP_CONTEXT. False, after a message, when the file or the
  // topic is missing.
  bool WinHelp(const std::string& helpFile, HelpCommand command, int data);
  // Empty while no topic is shown.
  std::string ShownTitle() const;

 private:
  HelpWindow& WindowFor(const std::string& helpFile);

  QPointer<HelpWindow> window_;
};

}  // namespace nuvel
