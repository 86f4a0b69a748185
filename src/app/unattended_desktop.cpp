/*
 * Turns message boxes into lines of text and answers them without waiting, on top of the desktop
 * that was current at construction. SIGPIPE is ignored for the object's lifetime.
 */
#include "app/unattended_desktop.h"

#include <csignal>
#include <iostream>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "online/net/debug_log.h"
#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

bool IsFailure(unsigned type) {
  const unsigned icon = type & MB_ICONMASK;
  return icon == MB_ICONSTOP || icon == MB_ICONEXCLAMATION;
}

}  // namespace

// The members are initialised in the order of their declaration, so the former desktop is fetched
// before seam_ is made.
UnattendedDesktop::UnattendedDesktop()
    : pipeHandler_(std::signal(SIGPIPE, SIG_IGN)), shown_(Desktop::Get()) {}

UnattendedDesktop::~UnattendedDesktop() { std::signal(SIGPIPE, pipeHandler_); }

DialogResult UnattendedDesktop::ShowMessage(unsigned type, std::string_view caption,
                                            std::string_view text) {
  // Noted before the test for repeats, so a text told earlier still counts.
  if (IsFailure(type)) failed_ = true;
  // One line, as the log keeps its entries.
  const std::string line = OnOneLine(FormatWhole("%s: %s", caption, text));
  if (told_.insert(line).second) {
    std::cerr << ToQt(line).toStdString() << std::endl;
    RecordInLog(line);
  }
  return (type & MB_YESNO) ? IDNO : IDOK;
}

ClipboardResult UnattendedDesktop::SetClipboardText(std::string_view text) {
  return shown_.SetClipboardText(text);
}

}  // namespace nuvel
