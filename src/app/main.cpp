/*
 * Starts the program: it enters the working directory, makes sure that it is the first instance
 * there, then runs the application and turns the outcome into the exit code. A refusal, a second
 * instance or an exception that gets this far ends in EXIT_FAILURE.
 */
#include <cstdlib>
#include <exception>

#include "app/desktop_end.h"
#include "app/frame/main_win.h"
#include "app/news_reader_app.h"
#include "app/start_refusals.h"
#include "core/base/message_box.h"
#include "core/documents/doc_mgr.h"
#include "platform/desktop/desktop_application.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/working_directory.h"

namespace nuvel {
namespace {

// What the documents fail to keep while the application is destroyed counts as well.
int RunApplication(SingleInstance& instance) {
  // Lives outside the block below, so it still exists while app and then docMgr are destroyed.
  const DesktopEnd desktopEnd;
  int result = EXIT_FAILURE;
  {
    DocMgr docMgr;
    NewsReaderApp app(docMgr);
    app.InitMainWindow();
    // Only after InitMainWindow, because the callback uses the main window without a test for
    // null.
    instance.Listen([] { GetNewsReaderMainWin()->BringToFront(); });
    result = app.Run();
  }
  return desktopEnd.ExitCode(result);
}

int RunOnceInWorkingDirectory() {
  const std::string directory = ChooseWorkingDirectory();
  if (const DirectoryEntry entry = EnterWorkingDirectory(directory);
      entry != DirectoryEntry::Entered) {
    RefuseWorkingDirectory(entry, directory);
    return EXIT_FAILURE;
  }
  SingleInstance instance;
  if (instance.Problem() != LockProblem::None) {
    RefuseLock(instance.Problem(), directory);
    return EXIT_FAILURE;
  }
  if (instance.IsFirst()) return RunApplication(instance);
  instance.RaiseFirst();
  return EXIT_FAILURE;
}

}  // namespace
}  // namespace nuvel

int main(int argc, char** argv) {
  // Stays outside the try block, so that the application object still exists when the handler
  // shows its message box.
  const nuvel::DesktopApplication desktop(argc, argv);
  try {
    return nuvel::RunOnceInWorkingDirectory();
  } catch (const std::exception& error) {
    nuvel::MessageBoxText(nuvel::MB_ICONSTOP, "Unhandled exception", error.what());
    return EXIT_FAILURE;
  }
}
