#include "platform/desktop/help.h"

#include <QApplication>

#include "platform/desktop/help_window.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/desktop.h"

namespace nuvel {
namespace {

const HelpTopic* TopicFor(const HelpWindow& window, HelpCommand command, int data) {
  if (command == HELP_CONTEXT) return window.File().OfContext(data);
  if (command == HELP_PARTIALKEY && window.Shown()) return window.Shown();
  return window.File().Named(command == HELP_HELPONHELP ? "using-help.md" : kHelpContents);
}

}  // namespace

HelpViewer::HelpViewer() = default;

HelpViewer::~HelpViewer() { delete window_; }

// A modal dialog blocks every window but its own children, so the help becomes one of them.
HelpWindow& HelpViewer::WindowFor(const std::string& helpFile) {
  QWidget* const owner = QApplication::activeModalWidget();
  if (window_ && (window_->parentWidget() != owner || !window_->Shown())) delete window_;
  if (!window_) window_ = new HelpWindow(HelpFile(helpFile), owner);
  return *window_;
}

bool HelpViewer::WinHelp(const std::string& helpFile, HelpCommand command, int data) {
  if (command == HELP_QUIT) {
    delete window_;
    return true;
  }
  HelpWindow& window = WindowFor(helpFile);
  const HelpTopic* const topic = TopicFor(window, command, data);
  if (!topic) {
    const std::string what = window.File().Topics().empty()
                                 ? "Unable to open the help file \""
                                 : "This topic is not in the help file \"";
    Desktop::Get().ShowMessage(MB_ICONEXCLAMATION, "Nuvel Help",
                               what + PathForDisplay(helpFile) + "\".");
    return false;
  }
  window.ShowTopic(topic);
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
  if (command == HELP_PARTIALKEY) window.OpenSearch();
  return true;
}

std::string HelpViewer::ShownTitle() const {
  return window_ && window_->isVisible() ? FromQt(window_->Shown()->title) : std::string();
}

}  // namespace nuvel
