/*
 * Runs the online tasks against news and mail servers from the test support and checks the lists,
 * stored files, log lines and desktop texts that result. The news tests mostly feed articles to
 * the server, fetch headers into a group's list and read that list through a view. Server settings
 * have to be in place before the first fetch, and where a test makes several requests, RunTasks
 * comes after the last of them.
 */
#include <gmock/gmock.h>

#include "core/base/format.h"
#include "core/files/stream_file.h"
#include "store/articles/article_file.h"
#include "store/articles/article_list_view.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/engine/block_audit.h"
#include "support/engine/fake_clock.h"
#include "support/engine/inn_server.h"
#include "support/engine/mail_server.h"
#include "support/engine/online_rig.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kPatienceMs = 60'000;

// The articles in list order, each with its depth in its thread.
std::vector<std::string> Outline(const ArticleList& list) {
  std::vector<std::string> rows;
  for (int index = 0; index < list.Count(); ++index) {
    const ArticleItem item = list.GetItem(index);
    // The depth comes first because a test matches a row by its leading number. The other fields
    // make two outlines differ when any one of them does.
    rows.push_back(FormatString("%d %s|%s|%s|%d|%d", item.depth, item.messageId, item.subject,
                                item.author, item.date, item.lines));
  }
  return rows;
}

// The OnlineRig base is constructed before the members, so docMgr exists when the groups view is
// built from it. The constructor body runs last, with the server already up.
class RealNews : public testing::Test, public OnlineRig {
 protected:
  RealNews() {
    inn.UseInSettings();
    FetchGroupList();
  }

  GroupFile& Groups() { return groups.GetGroupFile(); }
  // Counts the whole list after the fetch, not just the headers that the fetch added.
  int CountAfter(std::string_view group, HeaderFetchMode mode) {
    return ArticleListView(docMgr, FetchHeaders(group, mode)).List().Count();
  }

  InnServer inn{{"misc.talk", "misc.test"}};
  GroupFileView groups{docMgr};
};

TEST_F(RealNews, CompleteListThenNewGroups) {
  EXPECT_EQ(Groups().Count(), 2);
  inn.AddGroups({"misc.fresh"});
  Tasks().GetNewGroups(false, ExtinctGroupMode::Keep);
  RunTasks();
  EXPECT_THAT(log->lines, Contains(HasSubstr("Retrieving names of groups created since")));
  EXPECT_EQ(frontEnd.statuses.back(), "New groups: 1");
  EXPECT_TRUE(Groups().IsNew(Groups().FindByName("misc.fresh").value()));
}

// The server holds 80, then 90, then 95 articles. Sample lists 50 of the 80, CatchUp leaves 50
// listed, New adds the 5 fed last to make 55, and All brings the list to 95.
TEST_F(RealNews, FourFetchModes) {
  inn.FeedThreads("misc.talk", 80);
  EXPECT_EQ(CountAfter("misc.talk", HeaderFetchMode::Sample), 50);
  EXPECT_THAT(log->lines, Contains("Retrieving 50 of 80 headers for misc.talk (0% complete)."));
  inn.FeedThreads("misc.talk", 10);
  EXPECT_EQ(CountAfter("misc.talk", HeaderFetchMode::CatchUp), 50);
  inn.FeedThreads("misc.talk", 5);
  EXPECT_EQ(CountAfter("misc.talk", HeaderFetchMode::New), 55);
  EXPECT_EQ(CountAfter("misc.talk", HeaderFetchMode::All), 95);
  EXPECT_THAT(desktop.Texts(), IsEmpty());
}

TEST_F(RealNews, XhdrGivesTheSameThreadsAsXover) {
  inn.FeedThreads("misc.talk", 300);
  std::string deep;
  // These 200 ids put about 5,000 characters before the one reference that is in the group. Deep
  // must still land at depth 1, directly under Root.
  for (int n = 0; n < 200; ++n) deep += FormatString("<unknown.%d@example.org> ", n);
  inn.Feed({{"misc.talk", "Root", "<root@x.y>"}, {"misc.talk", "Deep", "", deep + "<root@x.y>"}});
  const ArticleListView view(docMgr, FetchHeaders("misc.talk"));
  const std::vector<std::string> byOverview = Outline(view.List());
  ASSERT_EQ(byOverview.size(), 302u);
  EXPECT_THAT(byOverview.back(), testing::MatchesRegex("1 .*Deep.*"));

  // The outline is already copied into strings, so the list can be emptied. The rows compared at
  // the end then have to come from the second fetch.
  view.List().Clear();
  Tasks().SetOnline(false, true);
  SetIntSetting(SettingId::OnlineXHdrOnly, 1);
  SetIntSetting(SettingId::DebuggingVerboseLog, 1);
  FetchHeaders("misc.talk", HeaderFetchMode::All);
  EXPECT_THAT(log->lines, Contains("   <XHDR REFERENCES 1-302"));
  EXPECT_EQ(Outline(view.List()), byOverview);
}

TEST_F(RealNews, BodiesArriveByteForByteAndAMissingOneIsNoted) {
  inn.Feed({{"misc.test", "One", "<1@x.y>"},
            {"misc.test", "Two", "<2@x.y>", "", ".\n..\n\ncaf\xE9\n" + std::string(5000, 'x')}});
  const ArticleListView view(docMgr, FetchHeaders("misc.test"));
  // The article is cancelled after its header was listed, so its row stays at index 0 while the
  // server can no longer supply the body.
  inn.Cancel("<1@x.y>");
  FetchAllBodies(view.GetDocId());
  EXPECT_EQ(view.List().GetItem(0).bodyState, BodyState::Unavailable);
  const auto body = view.List().OpenBodyStream(1);
  EXPECT_THAT(inn.Articles("misc.test"), ElementsAre(body->Read(body->Length())));
}

TEST_F(RealNews, PriorityBodyComesOverASecondConnection) {
  inn.Feed({{"misc.test"}});
  inn.FeedThreads("misc.talk", 100);
  const ArticleListView view(docMgr, FetchHeaders("misc.test"));
  // Group 0 is misc.talk, as the final count of 100 shows. The headers and the priority body are
  // both requested before RunTasks, so the body is wanted while other work is waiting.
  Tasks().GetNewHeaders(HeaderFetchMode::New, SetN::Of({0}));
  view.List().RetrieveBodies(SetN::Of({0}), true);
  RunTasks();
  EXPECT_TRUE(view.List().HasBody(0));
  EXPECT_THAT(log->lines, Contains("Connected.").Times(2));
  EXPECT_EQ(ArticleListView(docMgr, GroupListId(docMgr, "misc.talk")).List().Count(), 100);
}

// With the data file's map block zeroed, one fetch of new headers with their bodies writes the new
// bodies where the stored ones are, unless the records are trusted over the map. Two records that
// name one stream show no body until they are retrieved again.
TEST_F(RealNews, NewBodiesInAGroupWhoseMapWasZeroedLeaveTheStoredOnesWhole) {
  for (const int n : {1, 2, 3, 4}) {
    inn.Feed({{"misc.test", FormatString("Old %d", n), FormatString("<old%d@x.y>", n), "",
               std::string(n * 700, static_cast<char>('a' + n)) + "\n"}});
  }
  const DocId id = FetchHeaders("misc.test");
  FetchAllBodies(id);
  // Opens a new view on each call and gives "none" for an article without a body stream, so a
  // missing body shows up as a mismatch instead of a crash.
  const auto texts = [&](int count) {
    const ArticleListView view(docMgr, id);
    std::vector<std::string> all;
    for (int index = 0; index < count; ++index) {
      const auto body = view.List().OpenBodyStream(index);
      all.push_back(body ? body->Read(body->Length()) : "none");
    }
    return all;
  };
  const std::vector<std::string> stored = texts(4);
  ASSERT_EQ(stored, inn.Articles("misc.test"));
  {
    const ArticleListView view(docMgr, id);
    GroupProps props = view.List().GetGroupProps();
    props.retrieving.source = PropSource::Own;
    // With this property set, the later fetch of new headers must bring the bodies too: texts(6)
    // is checked with no FetchAllBodies in between.
    props.retrieving.allBodies = true;
    view.List().SetGroupProps(props);
  }
  const std::string data = ArticleFile::FileName(id.name1, "dat");
  std::string bytes = FileBytes(data);
  // Overwrites bytes 512 to 1023 with as many zeros, so the file keeps its length and everything
  // after the block stays at its offset.
  bytes.replace(512, 512, std::string(512, '\0'));
  PutFile(data, bytes);

  inn.Feed({{"misc.test", "New 5", "<new5@x.y>", "", std::string(1800, 'n') + "\n"},
            {"misc.test", "New 6", "<new6@x.y>", "", std::string(900, 'm') + "\n"}});
  FetchHeaders("misc.test", HeaderFetchMode::New);
  EXPECT_EQ(texts(6), inn.Articles("misc.test"));
  EXPECT_TRUE(AuditArticleBlocks(id.name1).IsSound()) << AuditArticleBlocks(id.name1);

  // The third record copied over the fourth, so that two records name one stream: neither shows a
  // body, and retrieving them gives each its own again.
  const std::string index = ArticleFile::FileName(id.name1, "idx");
  std::string records = FileBytes(index);
  // Records are 32 bytes, and the third starts at 3 * 32 = 96, the fourth at 128. Only bytes 0 to
  // 7 and 28 to 29 are copied, so the rest of the fourth record stays its own.
  records.replace(4 * 32, 4, records.substr(3 * 32, 4));
  records.replace(4 * 32 + 4, 4, records.substr(3 * 32 + 4, 4));
  records.replace(4 * 32 + 28, 2, records.substr(3 * 32 + 28, 2));
  PutFile(index, records);
  const ArticleListView view(docMgr, id);
  // List indexes start at 0, so 2 and 3 are the third and fourth records.
  EXPECT_EQ(view.List().GetItem(2).bodyState, BodyState::HeaderOnly);
  EXPECT_EQ(view.List().GetItem(3).bodyState, BodyState::HeaderOnly);
  FetchAllBodies(id);
  EXPECT_EQ(texts(6), inn.Articles("misc.test"));
  EXPECT_TRUE(AuditArticleBlocks(id.name1).IsSound()) << AuditArticleBlocks(id.name1);
}

TEST_F(RealNews, RefusedPostStaysQueuedAndTheNextGoesOut) {
  Post("no.such.group");
  // The body begins with a dot, which must reach the stored article once, neither lost nor
  // doubled. The blank line before it ends the article's headers.
  Post("misc.test", ".Hello.\r\n");
  RunTasks();
  EXPECT_THAT(desktop.Texts(), ElementsAre(HasSubstr("When: Posting article.\r\n\r\nReason: Error "
                                                     "reported by Server: 441")));
  EXPECT_THAT(inn.Articles("misc.test"), ElementsAre(HasSubstr("\r\n\r\n.Hello.\r\n")));
}

TEST(RealServers, WrongPasswordThenTheRightOneAtANamedHost) {
  const InnServer inn({"misc.test"}, "joe", "open sesame");
  OnlineRig rig;
  inn.UseInSettings();
  SetStringSetting(SettingId::ServersNewsServer, "localhost");
  SetIntSetting(SettingId::ProfileDoAuthorization, 1);
  SetStringSetting(SettingId::ProfileUserName, "joe");
  for (const char* password : {"guess", "open sesame"}) {
    rig.frontEnd.password = password;
    rig.FetchGroupList();
  }
  // Both attempts share one rig, so a single text means that only the first password was refused.
  EXPECT_THAT(rig.desktop.Texts(), ElementsAre(HasSubstr("481")));
  EXPECT_EQ(rig.frontEnd.statuses.back(), "New groups: 1");
}

TEST(RealServers, KeepAliveThenAutomaticDisconnect) {
  const InnServer inn({"misc.test"});
  // Declared before the rig, so it is destroyed after it.
  FakeClock clock;
  OnlineRig rig;
  inn.UseInSettings();
  SetIntSetting(SettingId::DebuggingVerboseLog, 1);
  SetIntSetting(SettingId::OnlineNoActivityTimeout, 100);
  rig.FetchGroupList();
  // Runs the loop until the log holds exactly this line, or gives up after kPatienceMs. The log is
  // captured by reference, so lines added meanwhile are seen.
  const auto heard = [&](const std::string& line) {
    return RunLoopUntil([&] { return testing::Value(rig.log->lines, Contains(line)); },
                        kPatienceMs);
  };
  clock.Advance(65'000);
  // In the verbose log > marks what the server sent and < what was sent to it. This reply shows
  // that something went out during the idle time, and the connection must survive it.
  EXPECT_TRUE(heard("   >500 What?"));
  EXPECT_TRUE(rig.Tasks().IsOnline());
  // Time stops at the QUIT: a goodbye is given only a few seconds, and a real server's may come
  // later in real time than a jump of the clock.
  const auto sentQuit = [&] { return testing::Value(rig.log->lines, Contains("   <QUIT")); };
  // Steps of 1,000 take the clock from 65,000 to at most 105,000, just past the timeout of 100
  // seconds. The loop stops as soon as QUIT is logged.
  for (int second = 0; second < 40 && !sentQuit(); ++second) clock.Advance(1'000);
  EXPECT_TRUE(heard("   >205 Bye!"));
  EXPECT_FALSE(rig.Tasks().IsOnline());
  EXPECT_THAT(rig.desktop.Texts(), IsEmpty());
}

TEST(RealServers, ClosedPortIsReported) {
  OnlineRig rig;
  SetStringSetting(SettingId::ServersNewsServer, "127.0.0.1");
  // The test relies on nothing listening on port 1 of the local machine. Windows reports the
  // refused connection as error 10061.
  SetIntSetting(SettingId::ServersNNTPPort, 1);
  rig.FetchGroupList();
  EXPECT_THAT(rig.desktop.Texts(),
              ElementsAre(HasSubstr("winsock driver: Connection refused by server (Error 10061)")));
}

TEST(RealServers, MailAfterARefusedOneIsDelivered) {
  MailServer server;
  OnlineRig rig;
  server.UseInSettings();
  rig.Mail("nobody@example.org");
  // Two recipients in one message must give one delivery that names both, not two deliveries.
  rig.Mail("ann@example.org, bob@example.org");
  rig.RunTasks();
  EXPECT_THAT(rig.desktop.Texts(), ElementsAre(HasSubstr("550")));
  const std::vector<ReceivedMail> mails = server.Mails();
  // Stops the test here if the count is wrong, since mails[0] is read next.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].sender, "joe@example.org");
  EXPECT_THAT(mails[0].recipients, ElementsAre("ann@example.org", "bob@example.org"));
}

}  // namespace
}  // namespace nuvel
