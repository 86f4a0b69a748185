// What is written here reaches real servers, and comes back as it was.

#include <gmock/gmock.h>

#include "core/base/format.h"
#include "core/settings/settings.h"
#include "online/attachments/binaries.h"
#include "online/outbox/replies.h"
#include "store/articles/article_list_view.h"
#include "support/engine/inn_server.h"
#include "support/engine/mail_server.h"
#include "support/engine/online_rig.h"
#include "support/engine/recording_compose_windows.h"
#include "support/engine/sharutils.h"
#include "support/engine/stored_articles.h"

namespace nuvel {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Fixture for messages that go out through the task machinery to a server and are read back from
// there or from the out box.
class RoundTrip : public testing::Test, protected OnlineRig {
 protected:
  void Send(MsgFields fields, std::string_view body) {
    TextBuf text;
    text.Append(body);
    // A To field makes the message mail; without one it is posted as news. RunTasks then works off
    // the queue, so the outcome can be checked as soon as Send returns.
    MsgView(docMgr, 0, 0).StoreMessage(fields.Has(FIELD::To), StoreMode::SendNow, fields, text);
    RunTasks();
  }

  static MsgFields Fields(std::initializer_list<std::pair<FIELD, std::string_view>> values) {
    MsgFields fields;
    for (const auto& [field, value] : values) fields.Set(field, value);
    return fields;
  }

  // Reads the record afresh at each call, so it shows the status after the last run.
  OutBoxItem Item(int index) { return OutBoxView(docMgr).GetOutBox().ReadItem(index); }
};

TEST_F(RoundTrip, FollowUpDeepInAThreadComesBackInItsPlace) {
  InnServer server({"misc.test"});
  server.UseInSettings();
  // These make the follow-up's References exactly 1,000 characters long.
  const auto id = [](int n) { return FormatString("<%076d@example.org>", n); };
  // An id has 90 characters. Article 10 carries ten references, and its own id makes eleven: 990
  // characters and 10 blanks, 1,000 in all.
  std::vector<NewsArticle> articles = {{"misc.test", "Deep", id(0)}};
  for (int n = 1; n < 11; ++n) {
    // Refers into the vector. The new article is built in full before push_back may move the
    // elements, so the reference holds just long enough; it must not be used after that call.
    const std::string& older = articles.back().references;
    articles.push_back({"misc.test", "Re: Deep", id(n), older + (n > 1 ? " " : "") + id(n - 1)});
  }
  // Takes index 11 at first. The follow-up must push it down and land there itself, directly below
  // its parent at index 10.
  articles.push_back({"misc.test", "Another thread"});
  server.Feed(articles);
  FetchGroupList();
  const ArticleListView view(docMgr, FetchHeaders("misc.test"));
  FetchAllBodies(view.GetDocId());

  RecordingComposeWindows windows;
  PostFollowUp(windows, view.List(), 10);
  ASSERT_EQ(windows.opened[0].fields.Value(FIELD::References).size(), 1000u);
  // A line with a lone dot would end the post early if it were not stuffed on the way out.
  Send(windows.opened[0].fields, windows.opened[0].body + ".\r\nAgreed.\r\n");
  FetchHeaders("misc.test");

  EXPECT_THAT(desktop.Texts(), IsEmpty());
  EXPECT_EQ(Item(0).status, OutBoxStatus::Sent);
  EXPECT_EQ(view.List().GetItem(11).author, "joe@example.org (Joe User)");
  EXPECT_EQ(view.List().GetItem(11).depth, view.List().GetItem(10).depth + 1);
  EXPECT_THAT(server.Articles("misc.test").back(), HasSubstr(">A line.\r\n\r\n.\r\nAgreed.\r\n"));
}

TEST_F(RoundTrip, BinaryInManyPartsComesBackByteForByte) {
  InnServer server({"alt.bin"});
  server.UseInSettings();
  SetIntSetting(SettingId::AttachmentPartitionLines, 100);
  // Its last line holds 14 bytes, and so begins with a dot.
  const std::string bytes = NoiseBytes(11 * 4500 + 14);
  PutFile("noise.bin", bytes);
  Send(Fields({{FIELD::Newsgroups, "alt.bin"},
               {FIELD::Subject, "N"},
               {FIELD::XAttachment, "noise.bin"}}),
       "Here it is.\r\n");
  FetchGroupList();
  const ArticleListView view(docMgr, FetchHeaders("alt.bin"));
  ASSERT_EQ(view.List().Count(), 13);

  // One article of the post is enough to name; the other parts are found from it. The posted
  // noise.bin still exists, so the copy becomes noise1.bin.
  SaveOrLaunchBinaries(Tasks(), view.List(), SetN::Of({0}), {});
  RunTasks();
  // Compared with == because EXPECT_EQ would print some 49 KB of noise on a failure.
  EXPECT_TRUE(FileBytes("noise1.bin") == bytes);

  view.List().DeleteAttachmentFiles(SetN::Of({5}));
  EXPECT_EQ(FileBytes("noise1.bin"), "");
  FetchAllBodies(view.GetDocId());
  // Offline and with no news server set, the second copy can come from the stored bodies alone.
  Tasks().SetOnline(false, true);
  SetStringSetting(SettingId::ServersNewsServer, "");
  SaveOrLaunchBinaries(Tasks(), view.List(), SetN::Of({7}), {});
  RunTasks();
  EXPECT_TRUE(FileBytes("noise1.bin") == bytes);
  EXPECT_THAT(desktop.Texts(), IsEmpty());
}

TEST_F(RoundTrip, MailReachesEveryoneAndGivesNothingAway) {
  MailServer server;
  server.UseInSettings();
  // 59 bytes make one full line of 45 and a last one of 14, which begins with a dot.
  PutFile("a.bin", NoiseBytes(59));
  Send(Fields({{FIELD::To, "To <to@example.org>"},
               {FIELD::Cc, "cc@example.org"},
               {FIELD::Bcc, "secret@example.org"},
               {FIELD::Newsgroups, "misc.test"},
               {FIELD::XSignature, "Work"},
               {FIELD::XAttachment, "a.bin"}}),
       ".\r\nStill the text.\r\n");

  // The text and the attachment travel as two mails, both to all three recipients. Bcc belongs to
  // the envelope and must not show in either text.
  const std::vector<ReceivedMail> mails = server.Mails();
  ASSERT_EQ(mails.size(), 2u);
  for (const ReceivedMail& mail : mails) {
    EXPECT_EQ(mail.sender, "joe@example.org");
    EXPECT_THAT(mail.recipients,
                ElementsAre("to@example.org", "cc@example.org", "secret@example.org"));
    EXPECT_THAT(mail.text, Not(ContainsRegex("secret|Bcc:|X-Signature|X-Attachment|Newsgroups")));
  }
  EXPECT_THAT(mails[0].text, EndsWith("\r\n\r\n.\r\nStill the text.\r\n\r\n"));
  EXPECT_EQ(UudecodeTool(mails[1].text), NoiseBytes(59));
}

TEST_F(RoundTrip, MailThatCannotBeBuiltSaysSoOnceAndStaysQueued) {
  MailServer server;
  server.UseInSettings();
  Send(Fields({{FIELD::To, "to@example.org"}, {FIELD::XAttachment, "gone.bin"}}), "Text\r\n");
  // Cleared after the first mail has failed, so the two mails fail for different reasons. The
  // first stays queued, yet the second run does not report it again.
  SetStringSetting(SettingId::ProfileEMailAddress, "");
  Send(Fields({{FIELD::To, "to@example.org, cc@example.org"}}), "Text\r\n");

  EXPECT_THAT(desktop.Texts(), ElementsAre(HasSubstr("Unable to open attachment file"),
                                           HasSubstr("Your own email address")));
  EXPECT_THAT(server.Mails(), IsEmpty());
  for (const int index : {0, 1}) {
    EXPECT_TRUE(Item(index).status == OutBoxStatus::Queued && Item(index).failed);
  }
}

TEST_F(RoundTrip, FileThatCannotBeWrittenEndsTheTaskWithItsError) {
  AddGroups(docMgr, {"alt.bin"});
  const ArticleListView view(docMgr, GroupListId(docMgr, "alt.bin"));
  GroupProps props;
  // The group's own directory is used in place of the general setting.
  props.attachments = {PropSource::Own, "/no/such/directory"};
  view.List().SetGroupProps(props);
  // The leading line end closes an empty header, so the encoded file is the body.
  StoreArticles(view.List(), {{"a", "\n" + UuencodeTool("abc", "a.bin")}});
  SaveOrLaunchBinaries(Tasks(), view.List(), SetN::Of({0}), {});
  RunTasks();

  EXPECT_THAT(desktop.Texts(),
              ElementsAre(HasSubstr("Unable to write file \"/no/such/directory/a.bin")));
  // A failed save must not cost the article its stored body.
  EXPECT_EQ(view.List().GetItem(0).bodyState, BodyState::Stored);
}

}  // namespace
}  // namespace nuvel
