#include "platform/desktop/help.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "platform/desktop/help_window.h"
#include "platform/desktop/qt_text.h"
#include "platform/desktop/window_fit.h"
#include "platform/system/desktop.h"

namespace nuvel {
namespace {

// Below a frame that lies low on the screen, the help would be too low to read, or lower than its
// least height and so partly off the screen: it then takes the screen's whole height.
bool RoomEnoughBelowTheMenus(const QRect& room, const QRect& screen, const HelpWindow& window,
                             const QMargins& decoration) {
  const int least =
      std::max(window.minimumSizeHint().height() + decoration.top() + decoration.bottom(),
               screen.height() / 2);
  return room.height() >= least;
}

// On the right, just below the frame's menu bar, and wholly on the screen. Until the window manager
// has framed the help, its frame is taken to be as the frame's own, or at least a title bar.
void PlaceBesideTheMenus(HelpWindow& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect whole = screen ? screen->availableGeometry() : QRect(QPoint(), window.size());
  QRect room = whole;
  QMargins decoration(0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const auto* frame = qobject_cast<QMainWindow*>(top);
    if (frame && frame->isVisible() && frame->menuWidget()) {
      const QWidget* menus = frame->menuWidget();
      room.setTop(std::max(room.top(), menus->mapToGlobal(QPoint(0, menus->height())).y()));
      if (frame->windowState() == Qt::WindowNoState) {
        decoration = DecorationOf(*frame) | decoration;
      }
    }
  }
  window.PlaceWithin(RoomEnoughBelowTheMenus(room, whole, window, decoration) ? room : whole,
                     decoration);
}

const HelpTopic* TopicFor(const HelpWindow& window, HelpCommand command, int data) {
  if (command == HELP_CONTEXT) return window.File().OfContext(data);
  if (command == HELP_PARTIALKEY && window.Shown()) return window.Shown();
  return window.File().Named(command == HELP_HELPONHELP ? "using-help.md" : kHelpContents);
}

}  // namespace

HelpViewer::HelpViewer() = default;

HelpViewer::~HelpViewer() { delete window_; }

HelpWindow& HelpViewer::WindowFor(const std::string& helpFile) {
  if (window_ && !window_->Shown()) delete window_;
  if (!window_) {
    window_ = new HelpWindow(HelpFile(helpFile), nullptr);
    PlaceBesideTheMenus(*window_);
  }
  window_->LendTo(QApplication::activeModalWidget());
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
