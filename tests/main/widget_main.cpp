/*
 * Runs the tests under the desktop application, which needs no display here.
 */
#include <gmock/gmock.h>

#include "platform/desktop/desktop_application.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // Qt chooses its platform while the application is constructed, so this comes first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const nuvel::DesktopApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
