/*
 * Runs the smaller dialogs against the real settings, group store and servers. Most tests open a
 * dialog by its command through Run and script it; the rest construct a dialog directly or call
 * the function that runs it. What counts is the state afterwards: settings, listed groups, saved
 * files and recorded messages. Where a dialog queues online work, FinishTasks has to come before
 * the checks, because the result arrives only when the tasks have run.
 */
#include <gmock/gmock.h>

#include <QFontDatabase>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>

#include "app/dialogs/connect_dlg.h"
#include "app/dialogs/news_font_dlg.h"
#include "app/dialogs/save_attachment_dlg.h"
#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/app/test_app.h"
#include "support/engine/inn_server.h"
#include "support/engine/sharutils.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"
#include "support/widgets/dialog_user.h"

namespace nuvel {
namespace {

using enum SettingId;

class SmallDialogs : public testing::Test {
 protected:
  void Run(int command, const std::function<void(DialogUser&)>& script) {
    DriveDialog([&] { app.Command(command); }, script);
  }
  static DocMgr& Docs() { return NewsReaderApp::GetDocMgr(); }
  static bool IsListed(std::string_view group) {
    return GroupFileView(Docs()).GetGroupFile().FindByName(group).has_value();
  }

  TestApp app;
};

// The first OK cannot queue the refresh and must leave the dialog open. Once UseInSettings has
// entered the test server, the same OK succeeds without the choice being made again.
TEST_F(SmallDialogs, RefreshStaysOpenUntilItIsQueuedAndRemembersTheChoice) {
  constexpr int kDeleteAll = 103;
  const InnServer server({"test.alive"});
  AddGroups(Docs(), {"test.extinct"});
  SetStringSetting(ServersNewsServer, "");
  Run(CM_REFRESHGROUPSLIST, [&](DialogUser& user) {
    user.Click(kDeleteAll);
    user.Click(IDOK);
    ASSERT_TRUE(user.IsOpen());
    server.UseInSettings();
    user.Click(IDOK);
  });
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_TRUE(IsListed("test.alive"));
  // The server does not offer this group, so a refresh that deletes everything first drops it.
  EXPECT_FALSE(IsListed("test.extinct"));

  Run(CM_REFRESHGROUPSLIST, [&](DialogUser& user) {
    EXPECT_TRUE(user.IsChecked(kDeleteAll));
    // Up moves the choice, and Escape has to discard that: the stored mode remains 2.
    user.Press(Qt::Key_Up);
    user.Press(Qt::Key_Escape);
  });
  EXPECT_EQ(GetIntSetting(GroupsRefreshMode), 2);
}

TEST_F(SmallDialogs, PasswordLogsInAndIsStoredOnlyOnRequest) {
  constexpr int kRemember = 102;
  const InnServer server({"test.secret"}, "ann", "sesame");
  server.UseInSettings();
  SetIntSetting(ProfileDoAuthorization, 1);
  SetIntSetting(ProfileSavePassword, 0);
  SetStringSetting(ProfileUserName, "ann");
  SetScrambledSetting(ProfilePassword, "");

  // The pass that stores nothing comes first, so the second still has to ask for the password.
  for (const bool remember : {false, true}) {
    Run(CM_GETNEWGROUPS, [&](DialogUser& user) {
      user.TypeKeys("sesame");
      if (remember) user.Click(kRemember);
      user.Click(IDOK);
    });
    ASSERT_TRUE(app.FinishTasks());
    EXPECT_TRUE(IsListed("test.secret"));
    // The restart ends the session in which the password was typed, so what is read below outlived
    // it.
    app.Restart();
    EXPECT_EQ(GetIntSetting(ProfileSavePassword), remember);
    EXPECT_EQ(GetScrambledSetting(ProfilePassword), remember ? "sesame" : "");
  }
}

TEST_F(SmallDialogs, ConnectNoticeCannotBeClosed) {
  ConnectDlg notice(&app.Frame());
  // Both ways of closing are tried, the key and the call to close.
  DialogUser(&notice).Press(Qt::Key_Escape);
  notice.close();
  EXPECT_TRUE(notice.isVisible());
}

TEST_F(SmallDialogs, LogOptionsCountOnlyOnOk) {
  SetIntSetting(DebuggingWinsockLog, 1);
  for (const int button : {IDCANCEL, IDOK}) {
    // On the second pass this shows that Cancel stored nothing, since both passes click the same
    // boxes. Then OK turns the Winsock log from 1 to 0 and the file log from 0 to 1.
    EXPECT_EQ(GetIntSetting(DebuggingFileLog), 0);
    Run(CM_DEBUGLOGOPTIONS, [&](DialogUser& user) {
      user.Click(102);
      user.Click(104);
      user.Click(button);
    });
  }
  EXPECT_EQ(GetIntSetting(DebuggingWinsockLog), 0);
  EXPECT_EQ(GetIntSetting(DebuggingAppendLog), 0);
  EXPECT_EQ(GetIntSetting(DebuggingFileLog), 1);
}

TEST_F(SmallDialogs, FontCommandsStartFromTheirSettingAndAnnounceTheChoice) {
  SetN changed;
  // Gathers the announced settings over several commands, which is why it is cleared before the
  // last part. The subscription has to stay in a variable, as listening ends with it.
  const Subscription listening =
      WM_SETTINGS_CHANGED.Subscribe([&](const SetN& settings) { changed |= settings; });
  Run(CM_BROWSERFONT, [](DialogUser& user) { user.Press(Qt::Key_Escape); });
  EXPECT_TRUE(changed.IsEmpty());
  for (const int command : {CM_BROWSERFONT, CM_SUBJECTFONT, CM_FIXEDBODYFONT}) {
    // Return accepts the font the dialog opened with, so the values checked below show which font
    // each command started from.
    Run(command, [](DialogUser& user) { user.Press(Qt::Key_Return); });
  }
  EXPECT_THAT(GetStringSetting(BrowserNormalFont), testing::EndsWith(", 80, 0, 0, 0,0,0"));
  EXPECT_THAT(GetStringSetting(BrowserBoldFont), testing::EndsWith(", 80, 1, 0, 0,0,0"));
  EXPECT_THAT(GetStringSetting(ArticleFixedFont), testing::EndsWith(", 80, 0, 0, 0,0,0"));
  changed.Clear();

  QString face;
  Run(CM_FIXEDBODYFONT, [&](DialogUser& user) {
    EXPECT_EQ(user.Caption(), "Fixed-Pitch Body Font");
    const QAbstractItemModel* faces = user.Form()->findChild<QListView*>()->model();
    // Looks at all faces offered, since a single proportional one would be wrong here, and keeps
    // the first that has a bold style for the choice below.
    for (int row = 0; row < faces->rowCount(); ++row) {
      const QString offered = faces->index(row, 0).data().toString();
      EXPECT_TRUE(QFontDatabase::isFixedPitch(offered)) << offered.toStdString();
      // A generic alias such as "Monospace" may offer no bold style to choose.
      if (face.isEmpty() && QFontDatabase::styles(offered).contains("Bold")) face = offered;
    }
    ASSERT_FALSE(face.isEmpty());
    static_cast<NewsFontDlg*>(user.Form())->setCurrentFont(QFont(face, 14, QFont::Bold));
    user.Press(Qt::Key_Return);
  });

  EXPECT_TRUE(AnyChanged(changed, {ArticleFixedFont}));
  // Sizes are held in tenths of a point, so the 14 points chosen come back as 140.
  EXPECT_EQ(GetFontSetting(/*fixedPitch=*/true),
            FontStyle::FromParts(face.toStdString(), FontStyle::Style::Bold, 140));
}

// Qt's list of styles was narrower than "Condensed Bold Oblique", and needed a scroll bar.
TEST_F(SmallDialogs, LongestStyleNameShowsWholeInTheFontDialog) {
  QString family, longest;
  for (const QString& face : QFontDatabase::families()) {
    for (const QString& style : QFontDatabase::styles(face)) {
      // Length is counted in characters, and of equally long names the first found stays.
      if (style.size() > longest.size()) std::tie(family, longest) = std::pair(face, style);
    }
  }
  Run(CM_BROWSERFONT, [&](DialogUser& user) {
    static_cast<NewsFontDlg*>(user.Form())
        ->setCurrentFont(QFontDatabase::font(family, longest, 10));
    // Without this flag the test would pass even if no list showed the style at all.
    bool seen = false;
    for (const QListView* list : user.Form()->findChildren<QListView*>()) {
      // The dialog has several lists. One without an entry that starts with the style's name is
      // not the list of styles and is passed over.
      if (list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, longest).isEmpty()) {
        continue;
      }
      seen = true;
      EXPECT_LT(list->fontMetrics().horizontalAdvance(longest), list->viewport()->width());
      EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    }
    EXPECT_TRUE(seen) << longest.toStdString();
    user.Press(Qt::Key_Escape);
  });
}

TEST_F(SmallDialogs, SectionsAreSavedInTheOrderArrangedAlsoWhenTheListChangesMeanwhile) {
  // The ids count on from 101, so kUp is 102 and kDown 103.
  enum { kSections = 101, kUp, kDown, kSave = 106 };
  const std::string bytes = NoiseBytes(200);
  const std::string encoded = UuencodeTool(bytes, "noise.bin");
  // Cuts behind the first line end at or after offset 100, so no encoded line is split. With a
  // first line of 20 characters and full lines of 62, line ends sit at 19, 81 and 143, and the cut
  // is 144.
  const size_t cut = encoded.find('\n', 100) + 1;
  const std::string header = "Subject: x\n\n";
  AddGroups(Docs(), {"test.files"});
  const ArticleListView view(Docs(), GroupListId(Docs(), "test.files"));
  // Stored in the wrong order on purpose, with an article at index 0 that holds no part of the
  // file.
  StoreArticles(view.List(), {{"Chat", header + "Hello\n"},
                              {"The rest", header + encoded.substr(cut)},
                              {"The start", header + encoded.substr(0, cut)}});

  DriveDialog(
      [&] {
        RunSaveAttachmentDlg(view.List(), SetN::Of({0, 1, 2}));
      },
      [&](DialogUser& user) {
        EXPECT_FALSE(user.IsEnabled(kUp));
        // Moving this one down puts "The start" first, the order in which the parts decode.
        user.Choose(kSections, "The rest");
        user.Click(kDown);
        EXPECT_FALSE(user.IsEnabled(kDown));
        // Down has just been disabled under the user, so the focus passes to the button that still
        // works.
        EXPECT_EQ(user.Focus(), kUp);
        // Deleting index 0 while the dialog is open moves the other two from 1 and 2 to 0 and 1.
        // The dialog has to follow, or it would save the wrong articles.
        view.List().DeleteSelected(SetN::Of({0}));
        EXPECT_EQ(user.Item<QListWidget>(kSections)->count(), 2);
        user.Click(kSave);
      });

  ASSERT_TRUE(app.FinishTasks());
  EXPECT_EQ(FileBytes("noise.bin"), bytes);
  EXPECT_TRUE(app.desktop.launched.empty());
}

}  // namespace
}  // namespace nuvel
