/*
 * Drives the out-box window by keys and commands: opening, deleting, searching and repainting its
 * messages. The fixture opens the window first, Store then puts messages straight into the store,
 * and the tests read the result back through Client and Subjects. Questions raised on the way are
 * answered by the test desktop, which also records them.
 */
#include <gmock/gmock.h>

#include "app/outbox/out_box_client.h"
#include "support/app/composer.h"
#include "toolkit/dialogs/find_dlg.h"

namespace nuvel {
namespace {

using testing::ElementsAre;

class OutBoxWindow : public testing::Test {
 protected:
  OutBoxWindow() { app.Command(CM_OPENOUTBOXWINDOW); }

  void Store(const std::vector<std::string>& subjects, StoreMode mode = StoreMode::Hold) {
    for (const std::string& subject : subjects) {
      MsgFields fields;
      fields.Set(FIELD::Subject, subject);
      // The group name is built from the subject, so a search can match a message by its recipient
      // alone.
      fields.Set(FIELD::Newsgroups, "group." + subject);
      MsgView(NewsReaderApp::GetDocMgr(), 0, 0).StoreMessage(false, mode, fields, TextBuf());
    }
    app.Settle();
  }

  std::vector<std::string> Subjects() {
    std::vector<std::string> subjects;
    subjects.reserve(Client().Count());
    for (int row = 0; row < Client().Count(); ++row) {
      subjects.push_back(Client().GetOutBox().ReadItem(row).subject);
    }
    return subjects;
  }

  // Looked up at each call and dereferenced unchecked, so the out-box window must be open.
  OutBoxClient& Client() { return *app.Find<OutBoxClient>(); }

  TestApp app;
};

TEST_F(OutBoxWindow, EnterOpensAMessageAndDelSparesIt) {
  EXPECT_FALSE(app.StateOf(CM_OPENMESSAGE).enabled || app.StateOf(CM_EDITFIND).enabled);
  // On an empty list the key must ask nothing. The count of two messages at the end covers this
  // press as well.
  app.Press(Qt::Key_Delete);
  Store({"a", "b", "c"});
  app.Press(Qt::Key_Home);
  app.Press(Qt::Key_Down);
  app.Press(Qt::Key_Return);
  EXPECT_EQ(app.ActiveChild()->Caption(), "b");

  app.Command(CM_OPENOUTBOXWINDOW);
  app.Command(CM_SELECTALL);
  // The answers are used in order: the first Delete is refused and leaves all three, the second
  // removes "a" and "c". "b" survives because it is open in a window.
  app.desktop.answers = {IDNO, IDYES};
  app.Press(Qt::Key_Delete);
  EXPECT_EQ(Client().Count(), 3);
  app.Press(Qt::Key_Delete);
  EXPECT_THAT(Subjects(), ElementsAre("b"));
  EXPECT_EQ(app.desktop.messages.size(), 2u);
}

TEST_F(OutBoxWindow, DeletesWhatWasSelectedThoughTheListMovesBehindTheQuestion) {
  Store({"sent meanwhile", "selected", "other"});
  app.Press(Qt::Key_Home);
  app.Press(Qt::Key_Down);
  // Runs while the question is on screen. Removing record 0 moves "selected" from row 1 to row 0
  // and "other" to row 1, so deleting by the remembered row number would hit the wrong message.
  app.desktop.whileShown = [this] { Client().GetOutBox().DeleteRecords(SetN::Of({0})); };
  app.Command(CM_DELETEMESSAGES);
  EXPECT_THAT(Subjects(), ElementsAre("other"));
}

TEST_F(OutBoxWindow, FindLooksAtSubjectsAndRecipients) {
  Store({"x", "Group.Y", "z", "y"});
  EXPECT_FALSE(app.StateOf(CM_EDITFINDNEXT).enabled);
  DriveDialog([this] { app.Command(CM_EDITFIND); },
              [](DialogUser& dialog) {
                dialog.Type(FindDlg::kText, "group.y");
                dialog.Click(FindDlg::kFindFirst);
              });
  // Case does not count: row 1 matches by its subject "Group.Y", row 3 by its newsgroup "group.y".
  // The second search onward from row 3 finds nothing and leaves the selection there.
  EXPECT_EQ(Client().Current(), 1);
  app.Command(CM_EDITFINDNEXT);
  app.Command(CM_EDITFINDNEXT);
  EXPECT_EQ(Client().Current(), 3);
  EXPECT_THAT(app.desktop.Texts(), ElementsAre("No more messages contain \"group.y\"."));
}

TEST_F(OutBoxWindow, RowShowsAChangeOfStatus) {
  Store({"a"}, StoreMode::SendLater);
  const auto look = [this] { return app.Find<ListBrowser>()->grab().toImage(); };
  const QImage queued = look();
  Client().GetOutBox().SendDone(0, SendResult::Failed);
  const QImage failed = look();
  Client().GetOutBox().SendDone(0, SendResult::Sent);
  // Compares all three pairs, since a status that looks like an earlier one would tell the user
  // nothing.
  EXPECT_TRUE(failed != queued && look() != queued && look() != failed);
}

}  // namespace
}  // namespace nuvel
