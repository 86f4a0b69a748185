#pragma once

#include "platform/desktop/end_requests.h"

namespace nuvel {

// Ends the program when the desktop asks for it, by a signal or at a log-out: what the windows
// hold is kept first, and the end asks nobody. For as long as it lives, and while there is a main
// window.
class DesktopEnd {
 public:
  DesktopEnd();

 private:
  EndRequests requests_;
};

}  // namespace nuvel
