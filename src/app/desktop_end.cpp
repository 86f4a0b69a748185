#include "app/desktop_end.h"

#include "app/frame/main_win.h"
#include "app/news_reader_app.h"

namespace nuvel {
namespace {

void SaveState(bool afterSignal) {
  if (GetNewsReaderMainWin()) NewsReaderApp::GetApp().SaveState(/*mayAsk=*/!afterSignal);
}

bool CloseFrame(bool mayAsk) {
  if (!GetNewsReaderMainWin()) return false;
  return mayAsk ? GetNewsReaderMainWin()->close() : NewsReaderApp::GetApp().CloseForDesktop();
}

}  // namespace

DesktopEnd::DesktopEnd() : requests_(SaveState, CloseFrame) {}

}  // namespace nuvel
