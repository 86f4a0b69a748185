/*
 * Walks the frame's menus, popups, toolbar and help entries as a user meets them, and checks that
 * every item is complete. Walk goes down through a menu and hands each command number it finds to
 * Note, which keeps the item's text and records whether a command target exists at that moment.
 * Both records grow over several walks with different windows active, so a command needs a target
 * in just one of those states. The help tests share ExpectHelpFrom, which compares help titles
 * before and after a request.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <set>

#include "platform/desktop/qt_text.h"
#include "platform/system/string_resources.h"
#include "support/app/test_app.h"
#include "support/engine/test_store.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/dialogs/tip_bars.h"

namespace nuvel {
namespace {

using testing::IsEmpty;

class MenuWalk : public testing::Test {
 protected:
  MenuWalk() {
    AddGroups(NewsReaderApp::GetDocMgr(), {"misc.test"}, /*subscribed=*/true);
    app.Settle();
  }

  // A menu or the menu bar, as it is now, with everything below it.
  void Walk(const QWidget& menu) {
    // Local to one call, so a mnemonic must be unique within its own menu but may recur in a
    // submenu.
    std::set<QKeySequence> mnemonics;
    for (const QAction* item : menu.actions()) {
      if (item->isSeparator()) continue;
      SCOPED_TRACE(item->text().toStdString());
      const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
      EXPECT_FALSE(mnemonic.isEmpty());
      EXPECT_TRUE(mnemonics.insert(mnemonic).second);
      EXPECT_FALSE(item->statusTip().isEmpty());
      // An item whose data converts to 0 is not noted, though its mnemonic and hint are still
      // checked.
      if (const int id = item->data().toInt()) Note(id, item->text());
      if (QMenu* below = item->menu()) {
        // The submenu is never really opened here, so the signal is sent by hand: handlers that
        // fill or update the menu on it must run before its actions are read.
        emit below->aboutToShow();
        Walk(*below);
      }
    }
  }

  void Note(int id, const QString& text) {
    // A later walk overwrites the text, while an id once in taken stays there.
    texts[id] = text.toStdString();
    if (FindCommandTarget(app.Frame().CommandOrigin(), id)) taken.insert(id);
  }

  void ExpectHelpFrom(const std::function<void()>& ask) {
    // Going to the contents first keeps a topic left by an earlier request from passing as the
    // answer to this one.
    NewsReaderApp::GetApp().CallWinHelp(HELP_CONTENTS, 0);
    const std::string contents = NewsReaderApp::GetApp().Help().ShownTitle();
    ask();
    EXPECT_NE(NewsReaderApp::GetApp().Help().ShownTitle(), contents);
    EXPECT_THAT(app.desktop.Texts(), IsEmpty());
  }

  TestApp app;
  std::map<int, std::string> texts;
  std::set<int> taken;
};

TEST_F(MenuWalk, EveryItemHasATakerAHintAndAMnemonicOfItsOwn) {
  for (const int id : {CM_FOCUSGROUPS, CM_FOCUSARTICLELIST, CM_FOCUSARTICLE, CM_OPENOUTBOXWINDOW,
                       CM_OPENLOGWINDOW, CM_NEWEMAIL}) {
    ASSERT_TRUE(app.Command(id)) << id;
    Walk(*app.Frame().menuBar());
  }
  app.Press(Qt::Key_X, Qt::AltModifier);  // To the message's text.
  Walk(*app.Frame().menuBar());

  for (const MenuId context : {IDM_GROUP_POPUP, IDM_ARTICLE_POPUP, IDM_ARTICLE_LIST_POPUP}) {
    app.Frame().TrackPopup(context, {});
    Walk(*QApplication::activePopupWidget());
    // Closed before the next round, so that activePopupWidget cannot return this popup again.
    QApplication::activePopupWidget()->close();
  }
  // With an empty map the loop below would pass without checking anything.
  EXPECT_GT(texts.size(), 90U);
  for (const auto& [id, text] : texts) EXPECT_TRUE(taken.contains(id)) << text;
}

TEST_F(MenuWalk, EveryButtonHasAPictureAndATip) {
  for (const QAction* button : app.Frame().findChild<QToolBar*>()->actions()) {
    if (button->isSeparator()) continue;
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_FALSE(button->icon().pixmap(24).isNull());
    // The pattern needs a line break with a character on either side, so a string of one line
    // fails.
    EXPECT_THAT(LoadResString(button->data().toInt()), testing::ContainsRegex(".\n."));
  }
}

TEST_F(MenuWalk, EveryHelpItemAndEveryDialogsF1LeadsToATopic) {
  for (const int id : {CM_HELPHOWTO, CM_HELPONHELP, CM_RELEASENOTES}) {
    ExpectHelpFrom([&] { app.Command(id); });
  }
  for (const int id :
       {CM_PAGESETUP, CM_PREFERENCES, CM_BROWSERFONT, CM_SUBJECTFONT, CM_VARIABLEBODYFONT,
        CM_FIXEDBODYFONT, CM_EDITFIND, CM_REFRESHGROUPSLIST, CM_SIGNATURES, CM_GROUPPROPERTIES,
        CM_DEFAULTGROUPPROPERTIES, CM_WINDOWLAYOUT, CM_VIEWITEM}) {
    SCOPED_TRACE(id);
    DriveDialog([&] { app.Command(id); },
                [&](DialogUser& user) {
                  ExpectHelpFrom([&] { user.Press(Qt::Key_F1); });
                  user.Press(Qt::Key_Escape);
                });
  }
  for (const int id : {CM_NEWARTICLE, CM_NEWEMAIL}) {
    app.Command(id);
    ExpectHelpFrom([&] { DialogUser(&app.Frame()).Press(Qt::Key_F1); });
  }
}

TEST_F(MenuWalk, AnItemChosenByKeyboardShowsItsHintAndReachesThePaneThatHadTheFocus) {
  const auto& statusBar = static_cast<TTipStatusBar&>(*app.Frame().statusBar());
  // Set beforehand so that its return at the end shows that the menu hints were only temporary.
  NewsReaderMainWin::SetStatusMessage("Finished.");
  ASSERT_EQ(app.StateOf(CM_SUBSCRIBE).checked, true);

  app.Press(Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(statusBar.ShownText(), LoadResString(CM_GROUPPROPERTIES));
  app.Press(Qt::Key_A);
  EXPECT_EQ(app.StateOf(CM_SHOWALLGROUPS).checked, true);
  app.Press(Qt::Key_G, Qt::AltModifier);
  // The menu had the keyboard in between, yet the command must still act on the pane with the
  // selected group, turning its subscription from true to false.
  app.Press(Qt::Key_S);
  EXPECT_EQ(app.StateOf(CM_SUBSCRIBE).checked, false);
  EXPECT_EQ(statusBar.ShownText(), "Finished.");
}

}  // namespace
}  // namespace nuvel
