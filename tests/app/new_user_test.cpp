/*
 * Plays a new user's first session against a local news server: setting up, subscribing, reading,
 * going offline and starting again with the server gone. The fixture feeds the server before the
 * application exists, and StartAndSetUp then creates the application while answering its first
 * dialog. Press lets the tasks that a key starts finish, so the accessors below it read settled
 * panes. A second test closes the frame while the connection is still open.
 */
#include <gmock/gmock.h>

#include "app/browse/article_list_pane.h"
#include "app/browse/article_pane.h"
#include "app/browse/cabinet_pane.h"
#include "core/settings/settings.h"
#include "online/tasks/task_mgr.h"
#include "support/app/test_app.h"
#include "support/engine/inn_server.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/text/big_edit.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum { kNewsServerEdit = 102, kAddressEdit = 104, kFindEdit = 101, kAllHeadersButton = 102 };

class NewUser : public testing::Test {
 protected:
  NewUser() {
    server->Feed({
        {"rec.kites", "Bridles", "<1@example.org>", {}, "How long?\n"},
        {"rec.kites", "Tails <b>& all</b>", "<2@example.org>", {}, "Any use?\n"},
        {"rec.kites", "Re: Bridles", "<3@example.org>", "<1@example.org>", "Two metres.\n"},
    });
  }

  void StartAndSetUp() {
    const auto noServerYet = [&] {
      // UseInSettings comes first so that the server name set after it is the one in force when
      // the application starts.
      server->UseInSettings();
      SetStringSetting(SettingId::ServersNewsServer, "");
    };
    // The application is constructed inside DriveDialog because the set-up dialog appears during
    // construction.
    DriveDialog([&] { app.emplace(noServerYet); },
                [](DialogUser& user) {
                  user.Type(kNewsServerEdit, "127.0.0.1");
                  user.Type(kAddressEdit, "new@example.org");
                  user.Click(IDOK);
                });
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    app->Press(key, modifiers);
    // A failed assertion here leaves only Press, not the test that called it.
    ASSERT_TRUE(app->FinishTasks());
  }

  CabinetItem Group() const { return app->Find<CabinetPane>()->ShownView().CurrentItem(); }
  int Rows() const { return app->Find<ArticleListPane>()->Rows().Count(); }
  std::string Text() const {
    return std::string(app->Find<ArticlePane>()->Viewer().Editor().Text()->Text());
  }

  // Optional, so that a test can take the server away while the application lives on. Declared
  // before app, it is otherwise destroyed after it.
  std::optional<InnServer> server{std::vector<std::string>{"alt.boats", "rec.kites", "sci.wind"}};
  std::optional<TestApp> app;
};

TEST_F(NewUser, SetsUpSubscribesReadsAndFindsItAllAgainWithoutTheServer) {
  StartAndSetUp();
  EXPECT_THAT(app->desktop.Texts(), ElementsAre(HasSubstr("Do you want to go online now?")));
  ASSERT_TRUE(app->FinishTasks());

  // The newline at the end of the typed text acts as Enter and confirms the dialog.
  DriveDialog([&] { Press(Qt::Key_F, Qt::ControlModifier); },
              [](DialogUser& user) { user.Type(kFindEdit, "kite\n"); });
  ASSERT_EQ(Group().name, "rec.kites");
  Press(Qt::Key_S, Qt::ControlModifier);
  DriveDialog([&] { Press(Qt::Key_Return); },
              [](DialogUser& user) { user.Click(kAllHeadersButton); });
  EXPECT_EQ(app->ActiveChild()->Caption(), "rec.kites");
  // Three articles make two rows: "Re: Bridles" names the first article as its reference and so
  // falls under it.
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Group().unread, 3);

  Press(Qt::Key_Return);
  EXPECT_EQ(Text(), "How long?\r\n");
  // Moves on to the follow-up in the same thread, not to "Tails". With two of three articles read,
  // one stays unread.
  Press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Text(), "Two metres.\r\n");
  EXPECT_EQ(Group().unread, 1);

  Press(Qt::Key_O, Qt::ControlModifier);
  // The server may go only once the connection has ended. After the restart, everything shown must
  // then come from what was stored locally.
  ASSERT_TRUE(RunLoopUntil([] { return !NewsReaderApp::GetTaskMgr().IsOnline(); }, 60'000));
  server.reset();
  app->Restart();

  EXPECT_EQ(app->Find<CabinetPane>()->ShownView().Count(), 1);
  EXPECT_EQ(Group().name, "rec.kites");
  EXPECT_EQ(Group().unread, 1);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);
  EXPECT_EQ(Text(), "How long?\r\n");
  // Still the one question from the first start: neither the restart nor reading without the
  // server raised another.
  EXPECT_EQ(app->desktop.messages.size(), 1U);
}

TEST_F(NewUser, ExitWhileOnlineWaitsForTheServersFarewell) {
  app.emplace([&] { server->UseInSettings(); });
  app->Command(CM_GETNEWGROUPS);
  ASSERT_TRUE(app->FinishTasks());
  ASSERT_EQ(app->StateOf(CM_ONLINE).checked, true);

  bool secondCloseRefused = false;
  Mailbox impatientUser;
  // The posted call runs only if close() below processes events while it waits for the server.
  // Otherwise the flag stays false and the test fails.
  impatientUser.Post([&] { secondCloseRefused = !NewsReaderApp::GetApp().CanClose(); });
  EXPECT_TRUE(app->Frame().close());
  EXPECT_TRUE(secondCloseRefused);
  EXPECT_FALSE(NewsReaderApp::GetTaskMgr().IsOnline());
  EXPECT_THAT(app->desktop.Texts(), testing::IsEmpty());
}

}  // namespace
}  // namespace nuvel
