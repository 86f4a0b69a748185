// From the article that is read to the server that gets the answer, through the real windows.

#include <gmock/gmock.h>

#include "app/outbox/out_box_client.h"
#include "online/outbox/signature_table.h"
#include "store/articles/article_list_view.h"
#include "support/app/composer.h"
#include "support/engine/inn_server.h"
#include "support/engine/mail_server.h"
#include "support/engine/sharutils.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"

namespace nuvel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Sets up one subscribed group with one stored article and leaves that article open, so that a
// test can begin with the command that answers it.
class Writing : public testing::Test {
 protected:
  Writing() {
    DocMgr& docMgr = NewsReaderApp::GetDocMgr();
    AddGroups(docMgr, {"misc.test"}, true);
    StoreArticles(ArticleListView(docMgr, GroupListId(docMgr, "misc.test")).List(),
                  {{"Question", "From: Ann <ann@example.org>\nDate: Monday\n\nWhy?\n"}});
    // The group and its article went straight into the store, so the restart lets the windows come
    // up with both in place.
    app.Restart();
    app.Press(Qt::Key_Return);  // On the group, which shows its article.
  }

  TestApp app;
};

TEST_F(Writing, FollowUpIsHeldReopenedAndPosted) {
  InnServer server({"misc.test"});
  server.UseInSettings();
  ASSERT_TRUE(app.Command(CM_FOLLOWUP));
  Composer draft(app);
  // The new message already holds the quoted article. Without the jump to its end, the answer
  // would be typed somewhere other than below ">Why?".
  draft.Press(Qt::Key_End, Qt::ControlModifier);
  draft.TypeBody("Because");
  // A message that is merely saved is held back: posting the queue right after this must leave the
  // server without an article.
  draft.Finish(MsgWinClient::kSave);
  app.Command(CM_POSTQUEUED);
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_THAT(server.Articles("misc.test"), IsEmpty());

  // From here on the draft can come from nowhere but the stored outbox.
  app.Restart();
  app.Command(CM_OPENOUTBOXWINDOW);
  app.Press(Qt::Key_Return);
  Composer held(app);
  // The reopened text ends in "Because", so typing at its end gives "Because it is so." on one
  // line.
  held.Press(Qt::Key_End, Qt::ControlModifier);
  held.TypeBody(" it is so.");
  held.Finish(MsgWinClient::kSendLater);
  app.Command(CM_POSTQUEUED);
  ASSERT_TRUE(app.FinishTasks());

  EXPECT_THAT(app.desktop.Texts(), IsEmpty());
  EXPECT_THAT(server.Articles("misc.test"),
              ElementsAre(AllOf(HasSubstr("Subject: Re: Question\r\n"),
                                HasSubstr("References: <1@stored.example>\r\n"),
                                HasSubstr("wrote:\r\n\r\n>Why?\r\nBecause it is so.\r\n"))));
  // The item stays in the outbox after posting, at the same index, and shows the outcome in its
  // status.
  EXPECT_EQ(app.Find<OutBoxClient>()->GetOutBox().ReadItem(0).status, OutBoxStatus::Sent);
}

TEST_F(Writing, ReplyGoesByMailWithASignatureAndAnAttachment) {
  MailServer server;
  server.UseInSettings();
  SetIntSetting(SettingId::AttachmentTextMode, 1);
  SignatureTable signatures;
  signatures.Add(Signature("Work", "-- \r\nAt work"));
  signatures.Save();
  PutFile("proof.bin", NoiseBytes(1000));

  ASSERT_TRUE(app.Command(CM_REPLYVIAEMAIL));
  Composer form(app);
  form.Click(MsgWinClient::kAllFields);
  form.Choose(FieldPanel::kSignature, "Work");
  // The file dialog opens within the click, so its answer has to be supplied as a script along
  // with the action that opens it.
  DriveDialog([&] { form.Click(FieldPanel::kAttach); },
              [&](DialogUser& dialog) { dialog.ChooseFile(app.workspace.Path() + "/proof.bin"); });
  form.Finish(MsgWinClient::kSendNow);
  ASSERT_TRUE(app.FinishTasks());

  const std::vector<ReceivedMail> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0].recipients, ElementsAre("ann@example.org"));
  // The second string runs across the joins, so it checks the order as well: quoted text,
  // signature, then the encoded file, with a blank line between them.
  EXPECT_THAT(mails[0].text, AllOf(HasSubstr("Subject: Re: Question - proof.bin (1/1)\r\n"),
                                   HasSubstr(">Why?\r\n\r\n-- \r\nAt work\r\n\r\nbegin 644")));
  // An independent decoder has to get the same 1000 bytes back from the whole mail text, headers
  // included.
  EXPECT_EQ(UudecodeTool(mails[0].text), NoiseBytes(1000));
}

}  // namespace
}  // namespace nuvel
