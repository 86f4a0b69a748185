#pragma once

#include <QMainWindow>
#include <functional>
#include <string_view>

#include "app/frame/menu_ids.h"
#include "platform/desktop/command_target.h"

class QPrinter;

namespace nuvel {

class NewsReaderMDIClient;

// The frame: menu bar, tool bar, MDI client and status bar.
class NewsReaderMainWin : public QMainWindow, public CommandTarget {
 public:
  // Both do nothing while there is no main window.
  static void SetStatusMessage(std::string_view text);
  static void SetTaskStatus(std::string_view text);

  // Shows a context menu; its commands go where the menu bar's do.
  void TrackPopup(MenuId menu, QPoint screenPoint);

  // Made at the first use, since asking the print system can take seconds.
  QPrinter& GetPrinter();
  // Runs the print dialog (no page range) and, when the user agrees, `printout`.
  void Print(const std::function<void(QPrinter&)>& printout);

  NewsReaderMDIClient& MDIClient() const;
  // The widget to which the commands of the menus and the tool bar are offered first.
  QWidget* CommandOrigin();
};

// Null while there is none.
NewsReaderMainWin* GetNewsReaderMainWin();

}  // namespace nuvel
