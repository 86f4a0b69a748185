#include <cstdlib>
#include <exception>

#include "app/desktop_end.h"
#include "app/frame/main_win.h"
#include "app/news_reader_app.h"
#include "core/base/message_box.h"
#include "core/documents/doc_mgr.h"
#include "platform/desktop/desktop_application.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/working_directory.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

// What the documents fail to keep while the application is destroyed counts as well.
int RunApplication(SingleInstance& instance) {
  const DesktopEnd desktopEnd;
  int result = EXIT_FAILURE;
  {
    DocMgr docMgr;
    NewsReaderApp app(docMgr);
    app.InitMainWindow();
    instance.Listen([] { GetNewsReaderMainWin()->BringToFront(); });
    result = app.Run();
  }
  return desktopEnd.ExitCode(result);
}

void RefuseWorkingDirectory(DirectoryEntry entry, const std::string& directory) {
  static constexpr struct {
    DirectoryEntry entry;
    const char* format;
  } kRefusals[] = {
      {DirectoryEntry::Unusable, "Unable to use directory \"%.400s\"."},
      {DirectoryEntry::OwnedByAnother,
       "Nuvel does not keep its files in \"%.400s\", since the directory belongs to another "
       "user.\r\n\r\nStart Nuvel in a directory of your own."},
      {DirectoryEntry::WritableByOthers,
       "Nuvel does not keep its files in \"%.400s\", since other users can write to the "
       "directory.\r\n\r\nTo let only yourself write there, run:\r\n\r\nchmod go-w \"%s\""},
  };
  for (const auto& refusal : kRefusals) {
    if (refusal.entry == entry) {
      const std::string shown = PathForDisplay(directory);
      // A command that the user is to run must not be cut.
      MessageBoxText(MB_ICONSTOP, {}, FormatWhole(refusal.format, shown, shown));
    }
  }
}

int RunOnceInWorkingDirectory() {
  const std::string directory = ChooseWorkingDirectory();
  if (const DirectoryEntry entry = EnterWorkingDirectory(directory);
      entry != DirectoryEntry::Entered) {
    RefuseWorkingDirectory(entry, directory);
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
