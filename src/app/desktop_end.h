#pragma once

#include <memory>

#include "app/unattended_desktop.h"
#include "platform/desktop/end_requests.h"

namespace nuvel {

// Ends the program when the desktop asks for it, by a signal or at a log-out: what the windows
// hold is kept first, and the end asks nobody. After a signal nothing waits on a person from then
// on: what cannot be kept is told on the standard error and in the log. Made before the
// application, and outlives it.
class DesktopEnd {
 public:
  DesktopEnd();

  // The exit code of the run, once the application is gone: a failure when something told after
  // a signal could not be kept.
  int ExitCode(int runResult) const;

 private:
  void Save(bool afterSignal);

  std::unique_ptr<UnattendedDesktop> unattended_;
  EndRequests requests_;
};

}  // namespace nuvel
