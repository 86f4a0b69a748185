#pragma once

#include "platform/desktop/desktop_application.h"

namespace nuvel::bench {

// The program's application object, without a screen.
class OffscreenApplication : public DesktopApplication {
 public:
  OffscreenApplication() : DesktopApplication(NoArguments(), nullptr) {}

 private:
  static int& NoArguments() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int count = 0;
    return count;
  }
};

}  // namespace nuvel::bench
