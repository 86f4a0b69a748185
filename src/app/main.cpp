#include <cstdlib>
#include <exception>

#include "app/frame/main_win.h"
#include "app/news_reader_app.h"
#include "core/base/message_box.h"
#include "core/documents/doc_mgr.h"
#include "platform/desktop/desktop_application.h"
#include "platform/desktop/end_requests.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/working_directory.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

void SaveState() {
  if (GetNewsReaderMainWin()) NewsReaderApp::GetApp().SaveState();
}

bool CloseFrame(bool mayAsk) {
  if (!GetNewsReaderMainWin()) return false;
  return mayAsk ? GetNewsReaderMainWin()->close() : NewsReaderApp::GetApp().CloseForDesktop();
}

int RunApplication(SingleInstance& instance) {
  const EndRequests endRequests(SaveState, CloseFrame);
  DocMgr docMgr;
  NewsReaderApp app(docMgr);
  app.InitMainWindow();
  instance.Listen([] { GetNewsReaderMainWin()->BringToFront(); });
  return app.Run();
}

int RunOnceInWorkingDirectory() {
  const std::string directory = ChooseWorkingDirectory();
  if (!EnterWorkingDirectory(directory)) {
    MessageBoxFmt(MB_ICONSTOP, {}, "Unable to use directory \"%.400s\".",
                  PathForDisplay(directory));
    return EXIT_FAILURE;
  }
  SingleInstance instance;
  if (instance.IsFirst()) return RunApplication(instance);
  instance.RaiseFirst();
  return EXIT_FAILURE;
}

}  // namespace
}  // namespace nuvel

int main(int argc, char** argv) {
  const nuvel::DesktopApplication desktop(argc, argv);
  try {
    return nuvel::RunOnceInWorkingDirectory();
  } catch (const std::exception& error) {
    nuvel::MessageBoxText(nuvel::MB_ICONSTOP, "Unhandled exception", error.what());
    return EXIT_FAILURE;
  }
}
