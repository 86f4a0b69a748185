/*
 * Gives EndRequests its two steps, to save the state and to close the main window; without a main
 * window there is nothing to save or close.
 */
#include "app/desktop_end.h"

#include <cstdlib>

#include "app/frame/main_win.h"
#include "app/news_reader_app.h"

namespace nuvel {
namespace {

bool CloseFrame(bool mayAsk) {
  if (!GetNewsReaderMainWin()) return false;
  return mayAsk ? GetNewsReaderMainWin()->close() : NewsReaderApp::GetApp().CloseForDesktop();
}

}  // namespace

DesktopEnd::DesktopEnd() : requests_([this](bool afterSignal) { Save(afterSignal); }, CloseFrame) {}

int DesktopEnd::ExitCode(int runResult) const {
  return unattended_ && unattended_->SomethingFailed() ? EXIT_FAILURE : runResult;
}

void DesktopEnd::Save(bool afterSignal) {
  // Made once, at the first signal, and kept, since ExitCode asks it after the run.
  if (afterSignal && !unattended_) unattended_ = std::make_unique<UnattendedDesktop>();
  if (GetNewsReaderMainWin()) NewsReaderApp::GetApp().SaveState();
}

}  // namespace nuvel
