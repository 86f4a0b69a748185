#pragma once

#include <QList>
#include <map>

#include "app/frame/menu_ids.h"

class QAction;
class QMenu;
class QMenuBar;
class QPoint;

namespace nuvel {

class CommandActions;
class NewsReaderMDIClient;

// The frame's menu bar and the panes' context menus.
class FrameMenus {
 public:
  FrameMenus(QMenuBar& bar, CommandActions& actions, NewsReaderMDIClient& windows);

  // Puts a window's own pop-ups into the bar, in place of those of the window before.
  void Merge(MenuId menu);
  void TrackPopup(MenuId menu, QPoint screenPoint);

 private:
  enum class Popup {
#define POPUP(name, title, hint) name,
#define ITEM(text, command)
#define SUBMENU(name)
#define SEPARATOR
#include "resources/menus.inc"
#undef POPUP
#undef ITEM
#undef SUBMENU
#undef SEPARATOR
  };

  void BuildPopups();
  QMenu* Get(Popup popup);
  QList<QAction*> Titles(std::initializer_list<Popup> popups);
  QList<QAction*> TitlesOf(MenuId menu);
  QMenu* NewMenu();
  void ListOpenWindows();

  QMenuBar& bar_;
  CommandActions& actions_;
  NewsReaderMDIClient& windows_;
  std::map<Popup, QMenu*> popups_;
  MenuId merged_ = IDM_MAIN;
  QList<QAction*> windowItems_;
};

}  // namespace nuvel
