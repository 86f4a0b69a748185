/*
 * Builds the pop-up menus from resources/menus.inc and swaps titles in the menu bar to suit the
 * active window. Bar, submenus and context menus share the same QActions, whose state
 * CommandActions refreshes whenever a menu is about to show. Construction registers the menu
 * commands in CommandActions, so it must come before that of FrameBars.
 */
#include "app/frame/frame_menus.h"

#include <QMenu>
#include <QMenuBar>

#include "app/frame/command_actions.h"
#include "app/frame/mdi_client.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/event_loop.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

constexpr int kLastMnemonicDigit = 9;
constexpr int kLongestWindowItem = 60;

// Window 3 gets "&3 name" and window 12 plain "12 name", as a mnemonic is a single character.
QString WindowItemText(int number, std::string_view caption) {
  QString name = ToQt(caption).simplified();
  if (name.size() > kLongestWindowItem) name = name.left(kLongestWindowItem) + "...";
  const QString mark = number <= kLastMnemonicDigit ? "&" : "";
  return mark + QString::number(number) + ' ' + WithoutMnemonic(name);
}

}  // namespace

FrameMenus::FrameMenus(QMenuBar& bar, CommandActions& actions, NewsReaderMDIClient& windows)
    : bar_(bar), actions_(actions), windows_(windows) {
  BuildPopups();
  bar_.addActions(
      Titles({Popup::File, Popup::Edit, Popup::Online, Popup::Post, Popup::Window, Popup::Help}));
  // Connected after the slot from NewMenu, so the commands are updated before the window items are
  // rebuilt.
  QObject::connect(Get(Popup::Window), &QMenu::aboutToShow, [this] { ListOpenWindows(); });
}

// Taken out, not hidden: a hidden title would still claim its mnemonic.
void FrameMenus::Merge(MenuId menu) {
  if (menu == merged_) return;
  // The exchange stores the new menu and yields the old one, whose titles go; IDM_MAIN, the
  // initial value, has none.
  for (QAction* title : TitlesOf(std::exchange(merged_, menu))) bar_.removeAction(title);
  bar_.insertActions(Get(Popup::Window)->menuAction(), TitlesOf(menu));
}

void FrameMenus::TrackPopup(MenuId menu, QPoint screenPoint) {
  QMenu* context = NewMenu();
  if (menu == IDM_GROUP_POPUP) {
    context->addActions(Get(Popup::Group)->actions());
  } else {
    context->addActions(Get(Popup::Article)->actions());
    context->addSeparator();
    context->addActions(Titles({Popup::Post}));
  }
  // The menu shows the pop-ups' actions without owning them, so its deletion on close leaves those
  // of the bar intact.
  context->setAttribute(Qt::WA_DeleteOnClose);
  context->popup(screenPoint);
}

void FrameMenus::BuildPopups() {
  QMenu* menu = nullptr;
#define POPUP(name, title, hint) \
  menu = Get(Popup::name);       \
  menu->setTitle(title);         \
  menu->menuAction()->setStatusTip(ToQt(LoadResString(hint)));
#define ITEM(text, command) menu->addAction(actions_.Add(command, text));
// Get creates the pop-up if needed, so a SUBMENU may come before the POPUP that fills it.
#define SUBMENU(name) menu->addMenu(Get(Popup::name));
#define SEPARATOR menu->addSeparator();
#include "resources/menus.inc"
#undef POPUP
#undef ITEM
#undef SUBMENU
#undef SEPARATOR
}

QMenu* FrameMenus::Get(Popup popup) {
  QMenu*& menu = popups_[popup];
  if (!menu) menu = NewMenu();
  return menu;
}

QList<QAction*> FrameMenus::Titles(std::initializer_list<Popup> popups) {
  QList<QAction*> titles;
  for (const Popup popup : popups) titles.append(Get(popup)->menuAction());
  return titles;
}

QList<QAction*> FrameMenus::TitlesOf(MenuId menu) {
  switch (menu) {
    case IDM_BROWSE:
      return Titles({Popup::Navigate, Popup::Group, Popup::Article});
    case IDM_OUTBOX:
      return Titles({Popup::Outbox});
    case IDM_MESSAGE:
      return Titles({Popup::Message});
    default:
      return {};
  }
}

QMenu* FrameMenus::NewMenu() {
  auto* menu = new QMenu(&bar_);
  QObject::connect(menu, &QMenu::aboutToShow,
                   [this, menu] { RunGuarded([&] { actions_.Update(*menu); }); });
  return menu;
}

void FrameMenus::ListOpenWindows() {
  QMenu* menu = Get(Popup::Window);
  // The separator is among the deleted items, and deleting an action also takes it out of the
  // menu.
  qDeleteAll(std::exchange(windowItems_, {}));
  windowItems_.append(menu->addSeparator());
  int number = 0;
  for (MdiChild* child : windows_.Children()) {
    QAction* item = menu->addAction(WindowItemText(++number, child->Caption()));
    item->setStatusTip("Switch to this window");
    item->setCheckable(true);
    item->setChecked(child == windows_.ActiveChild());
    // With the child as receiver, the connection ends when the window is destroyed, even if the
    // menu is still open.
    QObject::connect(item, &QAction::triggered, child, &MdiChild::Activate);
    windowItems_.append(item);
  }
}

}  // namespace nuvel
