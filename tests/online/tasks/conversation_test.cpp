/*
 * Plays the server's side of news and mail sessions line by line and checks what the client sends,
 * shows, logs and stores. A test queues work, then alternates Expect, which checks the command
 * that arrived, with Say, which feeds the reply. Time moves when the test advances the clock, so
 * time-outs and keep-alives happen at known moments. The order of the script is part of the test:
 * a command sent too early or too late fails the next Expect. Errors() hands over the boxes shown
 * since it was last called, which lets loops check one round at a time.
 */
#include "online/net/debug_log.h"
#include "online/tasks/scripted_test.h"
#include "online/tasks/task_stream.h"
#include "store/articles/article_file.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/engine/faulty_file_system.h"

namespace nuvel {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

using Connecting = ScriptedTest;

TEST_F(Connecting, ServicePortStandsInOnlyForTheDefaultSetting) {
  EXPECT_EQ(GoOnline().port, ScriptedNetwork::kNewsServicePort);
  // Ends the connection, so that the next GoOnline has to connect again and reads the changed
  // port.
  network.Peer().Close();
  SetIntSetting(SettingId::ServersNNTPPort, 563);
  EXPECT_EQ(GoOnline().port, 563);
  Mail("ann@example.org");
  EXPECT_EQ(network.Peer().port, 25);
}

TEST_F(Connecting, OnlyANameIsLookedUp) {
  // The leading blank and the brackets are taken off, and what remains is an address that needs no
  // lookup.
  SetStringSetting(SettingId::ServersNewsServer, " [10.1.2.3]");
  GoOnline().Close();
  EXPECT_EQ(network.lookups, 0);
  SetStringSetting(SettingId::ServersNewsServer, "news.example.org");
  GoOnline();
  EXPECT_THAT(log->lines, IsSupersetOf({"Looking up server news.example.org.",
                                        "Connecting to server.", "Connected."}));
}

TEST_F(Connecting, UnknownHostIsAskedForOnceASecondUntilTheTimeOut) {
  SetStringSetting(SettingId::ServersNewsServer, "nowhere.example");
  // This error counts as "not yet": the lookup is repeated instead of being reported.
  network.lookupError = WSAHOST_NOT_FOUND;
  RequestHeaders();
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_EQ(network.lookups, 1);
  clock.Advance(90'000 + kTick);
  EXPECT_THAT(Errors(), ElementsAre("Operation timed out."));
  // One lookup at the start and about one in each of the 90 seconds; the margin allows for where
  // the ticks fall.
  EXPECT_NEAR(network.lookups, 92, 4);
  EXPECT_EQ(clock.RunningTickers(), 0);
}

TEST_F(Connecting, EachFailureIsShownOnceAndEndsTheConnection) {
  const struct {
    // A reference into the scripted network, so the loop can set the fault for one round and clear
    // it afterwards.
    int& call;
    int error;
    const char* reason;
  } cases[] = {
      {network.createError, WSAEMFILE, "Unable to initialize winsock driver (Error 10024)"},
      {network.lookupError, WSANO_DATA,
       "Error reported by winsock driver: Host name not found (Error 11004)"},
      {network.connectError, 12345,
       "Error reported by winsock driver: Unknown error (Error 12345)"},
      {network.connectError, WSAEWOULDBLOCK, "Operation timed out."},
  };
  SetStringSetting(SettingId::ServersNewsServer, "news.example.org");
  for (const auto& each : cases) {
    // WSANO_DATA is final, unlike the host-not-found error that is asked again. WSAEWOULDBLOCK is
    // the normal answer of a connect under way; as nothing completes it here, it ends in a
    // time-out.
    each.call = each.error;
    RequestHeaders();
    Settle();
    // Long enough for a leftover timer to run out; it would add a second box to the one expected.
    clock.Advance(200'000);
    EXPECT_THAT(Errors(), ElementsAre(each.reason));
    EXPECT_EQ(frontEnd.taskStatus, "Offline");
    each.call = 0;
  }
}

TEST_F(Connecting, RefusalFollowedAtOnceByACloseIsShown) {
  RequestHeaders();
  // The reply and the close arrive together, and the reply must be read first. Its %s has to
  // appear as it came, not be taken for a format.
  network.Peer().SayAndClose("502 Go away, %s");
  EXPECT_THAT(desktop.Texts(),
              ElementsAre("Sorry!  An online error occurred.\r\n\r\nWhen: Connecting to server "
                          "10.0.0.1.\r\n\r\nReason: Error reported by Server: 502 Go away, %s."));
}

TEST_F(Connecting, ReplyBehindOtherLinesInItsPacketIsFound) {
  RequestHeaders();
  // Lines with a 1xx code, with no code or with a hyphen behind the code are passed over; "200
  // hello" is the reply.
  ScriptedPeer& server = network.Peer().Say("100 note\nno code\n220-more\n200 hello");
  // The 5,000 characters have no line end, so the "500" that follows is still part of that line
  // and must not answer MODE READER.
  server.Expect("MODE READER").SayRaw(std::string(5000, 'x')).Say("500 only the tail of a line");
  EXPECT_EQ(server.Heard(), "");
  // Refusing MODE READER is no error; the session goes on to the group.
  server.Say("500 What?").Expect("GROUP a.one");
}

TEST_F(Connecting, SilenceBehindAContinuationLineTimesOut) {
  for (const char* line : {"220-wait", "100 wait"}) {
    RequestHeaders();
    network.Peer().Say(line);
    // A line that does not finish the reply must leave the time-out running.
    clock.Advance(kResponseTimeout);
    EXPECT_THAT(Errors(), ElementsAre("Operation timed out.")) << line;
  }
}

TEST_F(Connecting, ReplyOfEndlessLinesTimesOutWithinItsTimeOut) {
  for (const char* line : {"220-more", "100 more", "no code"}) {
    RequestHeaders();
    ScriptedPeer& server = network.Peer();
    // A line arrives ahead of each tick, so a time-out that started anew with incoming lines would
    // not run out.
    JustBeforeEachTick([&] { server.Say(line); });
    EXPECT_TRUE(server.WasDropped()) << line;
    EXPECT_THAT(Errors(), ElementsAre("Operation timed out.")) << line;
  }
}

TEST_F(Connecting, LineThatDoesNotComeWholeTimesOut) {
  // Too long to be held, or short and a byte at a time.
  for (const std::string& piece : {std::string(200'000, '2'), std::string("2")}) {
    // Neither piece brings a line end. Bytes alone count as no reply, however many come, and the
    // connection is dropped.
    RequestHeaders();
    ScriptedPeer& server = network.Peer();
    JustBeforeEachTick([&] { server.SayRaw(piece); });
    EXPECT_TRUE(server.WasDropped()) << piece.size();
    EXPECT_THAT(Errors(), ElementsAre("Operation timed out.")) << piece.size();
  }
}

TEST_F(Connecting, PasswordStaysOutOfEveryLogAndNoSettingAddsALine) {
  SetIntSetting(SettingId::ProfileDoAuthorization, 1);
  SetIntSetting(SettingId::DebuggingWinsockLog, 1);
  // CR and LF each go out as a blank. Otherwise the name would put a second command, POST, on the
  // wire.
  SetStringSetting(SettingId::ProfileUserName, "joe\r\nPOST");
  frontEnd.password = "sesame";
  OpenDebugLog();
  ScriptedPeer& server = GoOnline().Expect("AUTHINFO USER joe  POST").Say("381 more");
  // The server repeats the password in its refusal, so masking the command alone is not enough:
  // the box and both logs quote this reply.
  server.Expect("AUTHINFO PASS sesame").Say("500 AUTHINFO PASS sesame is no command");
  EXPECT_THAT(Errors(), ElementsAre(Not(HasSubstr("sesame"))));
  EXPECT_THAT(log->lines, Each(Not(HasSubstr("sesame"))));
  // The command is logged without its argument.
  EXPECT_THAT(FileBytes("nuvel.log"),
              AllOf(Not(HasSubstr("sesame")), HasSubstr(" BACK    <AUTHINFO PASS\r\n"),
                    HasSubstr(" BACK State:SendingAuthUser Input:OPDONE SEND\r\n"),
                    HasSubstr(" BACK NewState:WaitingForAuthUserAck\r\n"),
                    HasSubstr(" SOCK connect( socket=7 IP=10.0.0.1, port=1119)\r\n")));
}

// What came from a server or a setting is text on one line of a command: escapes, delete and the
// other control characters but the tab go out as blanks, as CR and LF do. The password too, which
// stays masked in the form that the server saw.
TEST_F(Connecting, ControlCharactersInACommandGoOutAsBlanks) {
  SetIntSetting(SettingId::ProfileDoAuthorization, 1);
  SetStringSetting(SettingId::ProfileUserName, "jo\x1b[2Je\t1");
  frontEnd.password = "ses\x7fme\x01";
  AddGroups(docMgr, {"a.b\x7f\x7f"});
  OpenDebugLog();
  // The group just added sorts before a.one and so has index 0.
  RequestHeaders({0});
  ScriptedPeer& server = Greet().Expect("AUTHINFO USER jo [2Je\t1").Say("381 more");
  // The password goes out as "ses me ", its two control characters turned into blanks. That form
  // must be masked in the reply: "281 ", then "***" for those seven characters, then " welcome".
  server.Expect("AUTHINFO PASS ses me ").Say("281 ses me  welcome");
  server.Expect("GROUP a.b  ").Say("211 0 1 0");
  EXPECT_EQ(Status(), "Finished retrieving new headers.");
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_THAT(FileBytes("nuvel.log"), AllOf(HasSubstr("281 *** welcome"), Not(HasSubstr("ses"))));
}

using Idling = ScriptedTest;

TEST_F(Idling, KeepAliveIsNoActivity) {
  ScriptedPeer& server = GoOnline();
  // Four keep-alives, one a minute, each answered. If they counted as activity, the fifth minute
  // would bring another one and not QUIT. A 500 is as good an answer as any.
  for (int minute = 1; minute < 5; ++minute) {
    clock.Advance(60'000);
    server.Expect("XZORVI").Say("500 What?");
  }
  clock.Advance(60'000);
  server.Expect("QUIT").Say("205 Bye");
  EXPECT_TRUE(server.WasDropped());
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_EQ(clock.RunningTickers(), 0);
}

TEST_F(Idling, UnansweredKeepAliveDropsQuietlyAndLosesNoRequest) {
  ScriptedPeer& server = GoOnline();
  clock.Advance(60'000);
  server.Expect("XZORVI");
  // Has to wait, since the keep-alive's reply is still due on this connection.
  RequestHeaders();
  clock.Advance(kResponseTimeout);
  EXPECT_TRUE(server.WasDropped());
  // The request moves to a new connection, and the user sees no error about the old one.
  Greet().Expect("GROUP a.one");
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Idling, LineThatNobodyAskedForIsNoReply) {
  // Nothing was asked yet. Kept as the reply to GROUP, the 411 would report a.one as gone.
  ScriptedPeer& server = GoOnline().Say("411 stray");
  RequestHeaders();
  server.Expect("GROUP a.one").Say("211 1 7 7").Expect("XOVER 7-7");
}

using Groups = ScriptedTest;

TEST_F(Groups, ListThenNewGroupsSinceTheListWasAskedFor) {
  Tasks().GetNewGroups(false, ExtinctGroupMode::Keep);
  ScriptedPeer& server = Greet().Expect("LIST");
  // Lets time pass between the command and its reply; the date used for NEWGROUPS below must not
  // include these ten seconds.
  clock.Advance(10'000);
  std::string lines = "215 follows\nlong.line " + std::string(3000, 'x') + "\n";
  // A line of 3,000 characters still gives a group, one of 70,000 is dropped: with the 13 short
  // ones that makes 14 new groups beside the two already there.
  lines += "dropped " + std::string(70'000, 'x') + "\n";
  for (int n = 0; n < 13; ++n) lines += FormatString("g.%d 9 1 y\n", n);
  server.Say(lines + ".");
  EXPECT_EQ(GroupFileView(docMgr).GetGroupFile().Count(), 2 + 14);
  EXPECT_THAT(frontEnd.statuses, Contains(HasSubstr("so far")).Times(1));
  // Progress goes to the status line and stays out of the log.
  EXPECT_THAT(log->lines, Not(Contains(HasSubstr("so far"))));
  EXPECT_THAT(frontEnd.paintedAtOnce, ElementsAre("Updating groups.  Please wait..."));
  EXPECT_EQ(Status(), "New groups: 14");

  Tasks().GetNewGroups(false, ExtinctGroupMode::Keep);
  // The time at which LIST was sent, not the time at which it ended; a group created in between
  // would otherwise be missed.
  server.Expect("NEWGROUPS 260301 120000 GMT").Say("231 follows\n.");
  EXPECT_EQ(Status(), "New groups: 0");
}

TEST_F(Groups, ListThatBreaksOffDropsNoGroup) {
  Tasks().GetNewGroups(true, ExtinctGroupMode::DropAll);
  // The list breaks off before its closing dot. Dropping groups by a partial list would delete
  // a.one, which it had not named yet.
  Greet().Expect("LIST").SayAndClose("215 follows\nb.two 9 1 y");
  EXPECT_EQ(GroupFileView(docMgr).GetGroupFile().Count(), 2);
}

using Headers = ScriptedTest;

TEST_F(Headers, MissingGroupAndEmptyRangeDoNotEndTheFetch) {
  ScriptedPeer& server = GoOnline();
  RequestHeaders({0, 1});
  // 411 ends the work on this group alone. "0 1 0" is an empty range, so no XOVER is sent for it.
  server.Expect("GROUP a.one").Say("411 gone").Expect("GROUP b.two").Say("211 0 1 0");
  EXPECT_THAT(log->lines,
              IsSupersetOf({"Group a.one no longer exists.", "No new headers for b.two."}));
  RequestHeaders({0, 1});
  // 420 and 423 say that no article is there, which is an outcome and not an error.
  server.Expect("GROUP a.one").Say("211 1 7 9").Expect("XOVER 7-9").Say("420 none");
  server.Expect("GROUP b.two").Say("211 1 7 9").Expect("XOVER 7-9").Say("423 none");
  EXPECT_EQ(Status(), "Finished retrieving new headers.");
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Headers, RefusedXoverGivesWayToSixPassesForGood) {
  RequestHeaders({0, 1});
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 2 7 8");
  // The refusal switches to one XHDR pass for each field; articles are put together from the six
  // answers by their numbers.
  server.Expect("XOVER 7-8").Say("500 What?");
  server.Expect("XHDR SUBJECT 7-8").Say("221\n7 Tea\n8 Coffee\n.");
  server.Expect("XHDR FROM 7-8").Say("221\n7 Ann\n8 Bob\n.");
  // A pass without data leaves its field empty and the next pass follows.
  server.Expect("XHDR LINES 7-8").Say("423 none");
  server.Expect("XHDR DATE 7-8").Say("221\n7 1 Feb 2026 10:00 GMT\n8 2 Feb 2026 10:00 GMT\n.");
  server.Expect("XHDR MESSAGE-ID 7-8").Say("221\n7 <7@x>\n8 <8@x>\n.");
  // Five of six passes are done: 5 / 6 is 83%.
  EXPECT_EQ(Status(), "Retrieving 2 new headers for a.one (83% complete).");
  server.Expect("XHDR REFERENCES 7-8").Say("221\n8 <7@x>\n.");
  ASSERT_EQ(List().Count(), 2);
  EXPECT_EQ(List().GetItem(1).author, "Bob");
  EXPECT_EQ(List().GetItem(1).depth, 1);

  // The refusal of XOVER is remembered, so b.two starts with XHDR. When that is refused too, no
  // other way is left and the error is shown.
  server.Expect("GROUP b.two").Say("211 1 1 1").Expect("XHDR SUBJECT 1-1").Say("500 What?");
  EXPECT_THAT(Errors(), ElementsAre("Error reported by Server: 500 What?."));
}

// Ten thousand ancestors make a line of about 110 KB.
std::string Ancestors(int count, std::string_view parent) {
  std::string ancestors;
  // Stops one short of count, as the parent makes up the last. References run from oldest to
  // newest, so the parent stands at the end.
  for (int id = 1; id < count; ++id) ancestors += FormatWhole("<%d@old.example> ", id);
  return ancestors + std::string(parent);
}

TEST_F(Headers, LineOfAnyLengthKeepsItsArticleShortenedToTheNewestReferences) {
  // The subject comes before all the other fields, so author, parent and line count must still be
  // found behind 150,000 characters.
  const std::string hugeSubject = FormatWhole(
      "11\t%s\tBob\t28 Feb 2026 10:11:00 GMT\t<11@x>\t<7@x>\t100\t3", std::string(150'000, 'S'));
  RequestHeaders();
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 90 1 90").Expect("XOVER 1-90");
  server.Say("224\n" + Overview(7) + "\n" + Overview(8, Ancestors(200, "<7@x>")) + "\n" +
             Overview(9, Ancestors(10'000, "<8@x>")) + "\n" +
             Overview(10, std::string(200'000, '1')) + "\n" + hugeSubject + "\n.");
  // Writes a ">" for each level of depth and then the article number, in list order.
  std::string outline;
  for (int index = 0; index < List().Count(); ++index) {
    const ArticleItem item = List().GetItem(index);
    outline += FormatWhole("%s%u ", std::string(item.depth, '>'), List().ArticleNumber(index));
    EXPECT_LE(item.subject.size() + item.author.size() + item.references.size(), 2047u);
  }
  // Articles 8, 9 and 11 find their parents although their lines are far too long to keep. Article
  // 10 names no known parent and starts its own thread.
  EXPECT_EQ(outline, "7 >8 >>9 >11 10 ");
  // Shortening takes the oldest references and keeps the newest, which decide the place in the
  // thread.
  EXPECT_THAT(std::string(List().GetItem(2).references), EndsWith("<9999@old.example> <8@x>"));
  const ArticleItem lastFields = List().GetItem(3);
  EXPECT_EQ(lastFields.author, "Bob");
  EXPECT_EQ(lastFields.lines, 3);
}

TEST_F(Headers, LinesOnEitherSideOfThePieceLengthKeepTheirParent) {
  std::string reply = "224\n" + Overview(7);
  for (int number = 8; number <= 11; ++number) {
    // For 8 to 11 this gives one less than the piece length, the length itself, and one and two
    // more.
    const size_t length = TaskStream::kMaxLineLength - 9 + number;
    // The measured line already contains the parent, so the blanks make up just the difference and
    // push the parent towards the end of the piece.
    const size_t filler = length - Overview(number, "<7@x>").size();
    reply += "\n" + Overview(number, std::string(filler, ' ') + "<7@x>");
  }
  RequestHeaders();
  Greet().Expect("GROUP a.one").Say("211 90 1 90").Expect("XOVER 1-90").Say(reply + "\n.");
  ASSERT_EQ(List().Count(), 5);
  for (int index = 1; index < 5; ++index) EXPECT_EQ(List().GetItem(index).depth, 1) << index;
}

TEST_F(Headers, HeaderLineOfAnyLengthKeepsItsArticle) {
  RequestHeaders();
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 2 7 8");
  server.Expect("XOVER 7-8").Say("500 What?");
  // The XHDR passes read lines of any length as XOVER does: the subject keeps its beginning, the
  // references their end.
  server.Expect("XHDR SUBJECT 7-8").Say("221\n7 Tea\n8 " + std::string(150'000, 'C') + "\n.");
  for (const char* pass : {"FROM", "LINES", "DATE"}) {
    server.Expect(FormatWhole("XHDR %s 7-8", pass)).Say("423 none");
  }
  server.Expect("XHDR MESSAGE-ID 7-8").Say("221\n7 <7@x>\n8 <8@x>\n.");
  server.Expect("XHDR REFERENCES 7-8").Say("221\n8 " + Ancestors(10'000, "<7@x>") + "\n.");
  ASSERT_EQ(List().Count(), 2);
  EXPECT_EQ(List().GetItem(1).depth, 1);
  EXPECT_THAT(std::string(List().GetItem(1).subject), testing::StartsWith("CCC"));
}

TEST_F(Headers, DamagedGroupIsKeptAsideWithOneBoxAndTheFetchGoesOn) {
  const uint32_t group = GroupListId(docMgr, "a.one").name1;
  const std::string index = ArticleFile::FileName(group, "idx");
  const std::string data = ArticleFile::FileName(group, "dat");
  // The list is attached to b.two while the files of a.one are replaced. Attaching it to a.one
  // again then meets the damaged index.
  groupOne.Attach(GroupListId(docMgr, "b.two"));
  PutFile(index, "cut");
  PutFile(data, "stored bodies");
  groupOne.Attach(GroupListId(docMgr, "a.one"));
  RequestHeaders({0, 1});
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 2 7 8").Expect("XOVER 7-8");
  server.Say("224\n" + Overview(7) + "\n" + Overview(8) + "\n.");
  server.Expect("GROUP b.two").Say("211 0 1 0");
  Settle();
  EXPECT_THAT(desktop.Texts(), ElementsAre(AllOf(HasSubstr("When: Retrieving headers for a.one."),
                                                 HasSubstr(index + ".damaged"))));
  desktop.messages.clear();
  EXPECT_EQ(List().Count(), 2);
  // Both files are set aside under new names, so the bodies are not lost with the index.
  EXPECT_EQ(FileBytes(index + ".damaged"), "cut");
  EXPECT_EQ(FileBytes(data + ".damaged"), "stored bodies");

  RequestHeaders();
  // Articles 7 and 8 are held in the new index, so just 9 is asked for, and no second box appears.
  server.Expect("GROUP a.one").Say("211 3 7 9").Expect("XOVER 9-9").Say("224\n" + Overview(9));
  server.Say(".");
  EXPECT_EQ(List().Count(), 3);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Headers, GroupNameIsNeverAFormat) {
  AddGroups(docMgr, {"a.%s%n%lu"});
  RequestHeaders({0});
  // The name goes through the command and the status text; used as a format, its %s and %n would
  // read and write through arguments that are not there.
  Greet().Expect("GROUP a.%s%n%lu").Say("211 1 7 7").Expect("XOVER 7-7").Say("224\n" + Overview(7));
  EXPECT_EQ(Status(), "Retrieving 1 new header for a.%s%n%lu (100% complete).");
}

// The status told of the outcome before the articles that the server no longer has were purged.
TEST_F(Headers, WriteThatFailsWithNoNewHeadersIsReportedWhileRetrievingThem) {
  ScriptedPeer& server = GoOnlineWithHeaders();
  RequestHeaders();
  {
    // Stands after the set-up, so the first write to fail is the one that follows the reply.
    const FaultyFileSystem fullDisk(1, Fault::StopThere);
    // Empty, with 10 as the first number: the stored articles 7 to 9 are gone from the server, and
    // purging them is what needs the disk.
    server.Expect("GROUP a.one").Say("211 0 10 9");
    Settle();
  }
  ASSERT_EQ(desktop.Texts().size(), 1u);
  EXPECT_THAT(desktop.Texts()[0], HasSubstr("When: Retrieving headers for a.one."));
  EXPECT_THAT(desktop.Texts()[0], HasSubstr("Unable to write file"));
}

TEST_F(Headers, AbsurdRangeSkipsTheGroupAndLeavesItsArticlesAlone) {
  ScriptedPeer& server = GoOnlineWithHeaders();
  // Missing, non-numeric and negative values, and numbers past 32 or even 64 bits. Taken as a
  // range, such a reply could purge stored articles.
  for (const char* reply :
       {"211", "211 a b c", "211 -1 -1 -1", "211 5 -1 5 g.neg", "211 1 9999999999 99999999999",
        "211 1 1 100000000000000000000", "211 4294967296 1 2", "211 1 7"}) {
    RequestHeaders({0, 1});
    // Only the group with the bad reply is skipped; b.two is still asked for.
    server.Expect("GROUP a.one").Say(reply).Expect("GROUP b.two").Say("211 0 1 0");
    EXPECT_THAT(Errors(), ElementsAre(FormatWhole("Unable to understand the server's reply: %s.",
                                                  std::string_view(reply))));
    EXPECT_EQ(Status(), "Finished retrieving new headers.");
  }
  RequestHeaders();
  // 4294967295 is the highest number that fits in 32 bits, and it must be accepted.
  server.Expect("GROUP a.one").Say("211 4294967295 1 4294967295");
  EXPECT_THAT(server.Heard(), EndsWith("-4294967295\r\n"));
  server.Say("224\n.");
  EXPECT_EQ(List().Count(), 3);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Headers, ListThatKeepsComingIsDataAndOutlastsTheResponseTimeOut) {
  RequestHeaders();
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 3 7 9").Expect("XOVER 7-9");
  server.Say("224");
  for (const std::string& line : {Overview(7), Overview(8), Overview(9), std::string(".")}) {
    // Once the 224 has come, each line of the list starts the time-out afresh. The whole takes 400
    // seconds without an error, unlike lines that come before a reply is complete.
    clock.Advance(100'000);
    server.Say(line);
  }
  EXPECT_EQ(List().Count(), 3);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Headers, StoppedFetchKeepsWhatCameAndStartsNothingNew) {
  GroupProps props = List().GetGroupProps();
  // With this set, a finished fetch would go on to the bodies, which a stopped one must not do.
  props.retrieving = {.source = PropSource::Own, .allBodies = true};
  List().SetGroupProps(props);
  RequestHeaders();
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 3 7 9").Expect("XOVER 7-9");
  // Article 8 is cut off in the middle of its line and must not be stored from the part that came.
  server.Say("224\n" + Overview(7)).SayRaw("8\tCut sh");
  Tasks().StopAllTasks();
  Settle();
  ASSERT_EQ(List().Count(), 1);
  EXPECT_EQ(BodyStateOf(0), BodyState::HeaderOnly);
  EXPECT_FALSE(Tasks().IsOnline());
}

TEST_F(Headers, GroupDeletedMeanwhileGetsNoArticles) {
  RequestHeaders({0, 1});
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 3 7 9").Expect("XOVER 7-9");
  server.Say("224\n" + Overview(7));
  // The group goes while its list is still arriving. The rest is read to the closing dot so that
  // the next command finds its own reply, but nothing is stored.
  GroupFileView(docMgr).GetGroupFile().DeleteGroups(SetN::Of({0}));
  server.Say(Overview(8) + "\n.").Expect("GROUP b.two");
  EXPECT_EQ(List().Count(), 0);
}

using Bodies = ScriptedTest;

TEST_F(Bodies, AreStoredUnstuffedOrNotedAsMissing) {
  ScriptedPeer& server = GoOnlineWithHeaders();
  RequestBodies({0, 2});
  server.Expect("GROUP a.one").Say("211 3 7 9").Expect("ARTICLE 7").Say("423 gone");
  EXPECT_EQ(Status(), "Retrieving a.one body 2 of 2.");
  const std::string longLine(150'000, 'x');
  // The dot added for the transfer is taken off again, and a body line of 150,000 characters is
  // kept whole, unlike a long overview line.
  server.Expect("ARTICLE 9").Say("220\nA: b\n\n..dot\n" + longLine + "\n.");
  EXPECT_EQ(BodyStateOf(0), BodyState::Unavailable);
  EXPECT_TRUE(BodyOf(2) == "A: b\r\n\r\n.dot\r\n" + longLine + "\r\n");
  EXPECT_EQ(Status(), "Finished retrieving bodies.");
}

TEST_F(Bodies, LateReplyIsNeverTakenForTheNextArticle) {
  ScriptedPeer& server = GoOnlineWithHeaders();
  RequestBodies({0, 1});
  RequestBodies({2});
  server.Expect("GROUP a.one").Say("211 3 7 9").Expect("ARTICLE 7").Say("423 gone");
  server.Expect("ARTICLE 8");
  // No reply to article 8 comes. Dropping the connection is what keeps a late one from being read
  // as the reply to article 9.
  clock.Advance(kResponseTimeout);
  EXPECT_TRUE(server.WasDropped());
  EXPECT_THAT(Errors(), ElementsAre("Operation timed out."));
  EXPECT_EQ(BodyStateOf(1), BodyState::HeaderOnly);  // Not missing by the code of article 7.
  EXPECT_EQ(BodyStateOf(2), BodyState::HeaderOnly);
}

TEST_F(Bodies, SlowArticleDoesNotTimeOutAndFollowsItsIndex) {
  ScriptedPeer& server = GoOnlineWithHeaders();
  RequestBodies({2});
  server.Expect("GROUP a.one").Say("211 3 7 9").Expect("ARTICLE 9").Say("220");
  for (const char* line : {"one", "two", "."}) {
    clock.Advance(100'000);
    // Deletes an article above the one being fetched, once. Article 9 moves from index 2 to 1, and
    // its body must be stored there.
    if (List().Count() == 3) List().DeleteSelected(SetN::Of({0}));
    server.Say(line);
  }
  EXPECT_EQ(BodyOf(1), "one\r\ntwo\r\n");
}

TEST_F(Bodies, FullDiskEndsTheTaskOnceAndTheNextTaskGetsItsOwnReplies) {
  for (const bool midArticle : {false, true}) {
    // The second round goes on with the connection that the first one left open.
    ScriptedPeer& server = midArticle ? network.Peer() : GoOnlineWithHeaders();
    RequestBodies({0, 1});
    RequestHeaders({1});
    server.Expect("GROUP a.one").Say("211 3 7 9").Expect("ARTICLE 7").Say("220\ntext");
    {
      const FaultyFileSystem fullDisk(1, Fault::StopThere);
      // Ended by its dot, the article fails when it is stored. With four million more characters,
      // writing fails while text is still coming.
      server.Say(midArticle ? std::string(4'000'000, 'x') : ".");
    }
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Unable to write file")));
    EXPECT_EQ(BodyStateOf(0), BodyState::HeaderOnly);
    EXPECT_EQ(BodyStateOf(1), BodyState::HeaderOnly);
    // In the middle of an article the rest of the text would be read as replies, so the connection
    // has to go. After a whole article it stays usable.
    EXPECT_EQ(server.WasDropped(), midArticle);
    (midArticle ? Greet() : server).Expect("GROUP b.two").Say("211 0 1 0");
  }
}

class Sending : public ScriptedTest {
 protected:
  // Sends the invitation and returns what the client sent in answer.
  static std::string Text(ScriptedPeer& server, const char* invitation) {
    return server.Say(invitation).Heard();
  }
  OutBoxStatus StatusOf(int record) { return Box().ReadItem(record).status; }
};

TEST_F(Sending, AcceptanceFollowedAtOnceByACloseCountsAsSent) {
  Post("a.one", "Hello.\r\n");
  ScriptedPeer& server = Greet().Expect("POST");
  // The peer takes 20 bytes and no more until the window is opened, so the text goes out in two
  // pieces that must join without a gap.
  server.window = 20;
  std::string text = Text(server, "340 go");
  server.window = SIZE_MAX;
  text += server.Heard();
  EXPECT_THAT(text, AllOf(HasSubstr("Newsgroups: a.one\r\n"), EndsWith("Hello.\r\n\r\n.\r\n")));
  // The 240 and the close come together. Were the close handled first, a post that the server has
  // would stay queued and could be sent twice.
  server.SayAndClose("240 thanks");
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Sent);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Sending, RefusalInTheMiddleOfTheTextIsShown) {
  Post("a.one");
  ScriptedPeer& server = Greet().Expect("POST");
  server.window = 20;
  // The client is still waiting to send the rest when the refusal arrives, so replies must be read
  // during sending too.
  server.Say("340 go").SayAndClose("441 too big");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("441 too big")));
  EXPECT_TRUE(Box().ReadItem(0).failed);
}

// Only a refusal is an error that the server reports.
TEST_F(Sending, SuccessThatAnswersNoStepIsShownAsAReplyNotUnderstood) {
  Post("a.one");
  // 340 is due here. A 240 without any text sent must not mark the message as sent.
  Greet().Expect("POST").Say("240 posted already");
  EXPECT_THAT(Errors(),
              ElementsAre("Unable to understand the server's reply: 240 posted already."));
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Queued);
  EXPECT_TRUE(Box().ReadItem(0).failed);
}

TEST_F(Sending, SpoolThatCannotBeReadWholeIsNeverEndedAsIfWhole) {
  Post("a.one", "Hello.\r\n");
  const UnreadableSpot badSector(UnreadableSpot::kTemporary, 40);
  ScriptedPeer& server = Greet().Expect("POST");
  const std::string text = Text(server, "340 go");
  // Ending the text with its dot would let the server accept half a post, so the connection is
  // dropped instead.
  EXPECT_TRUE(server.WasDropped());
  EXPECT_THAT(text, Not(HasSubstr("Hello.")));
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Unable to read file \"nuvel-spool\"")));
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Queued);
  EXPECT_TRUE(Box().ReadItem(0).failed);
}

TEST_F(Sending, StalledPostFailsAndTheWaitingOneStaysAsItWas) {
  Post("a.one");
  Post("b.two");
  ScriptedPeer& server = Greet().Expect("POST");
  server.window = 20;
  server.Say("340 go");
  // The window stays at 20 bytes, and sending gives up after a minute without progress.
  clock.Advance(60'000 + kTick);
  EXPECT_TRUE(server.WasDropped());
  EXPECT_THAT(Errors(), ElementsAre("Operation timed out."));
  for (const int record : {0, 1}) {
    EXPECT_EQ(StatusOf(record), OutBoxStatus::Queued);
    // The second post was never begun, so it must not carry the failure of the first.
    EXPECT_EQ(Box().ReadItem(record).failed, record == 0);
  }
}

TEST_F(Sending, RefusedMailIsResetBeforeTheNext) {
  Mail("ann@example.org, nobody@example.org");
  Mail("bob@example.org");
  Mail("eve@example.org");
  ScriptedPeer& server = network.Peer().Say("220-one\n220 two").Expect("HELO desk").Say("250 hi");
  server.Expect("MAIL From: <joe@example.org>").Say("250 ok");
  // A reply in two lines counts once; taken as two, it would also answer the next RCPT.
  server.Expect("RCPT To: <ann@example.org>").Say("251-will\n251 forward");
  server.Expect("RCPT To: <nobody@example.org>").Say("550-no").Say("550 such user");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("550 such user")));
  // One refused recipient fails the whole mail, although ann was accepted. RSET clears her from
  // the session, or bob's mail would go to her as well.
  server.Expect("RSET").Say("250 ok").Expect("MAIL From: <joe@example.org>").Say("250 ok");
  server.Expect("RCPT To: <bob@example.org>").Say("250 ok").Expect("DATA");
  EXPECT_THAT(Text(server, "354 go"), EndsWith("\r\n.\r\n"));
  // A mail that was accepted needs no RSET before the next.
  server.Say("250 queued").Expect("MAIL From: <joe@example.org>");
  EXPECT_TRUE(Box().ReadItem(0).failed);
  EXPECT_EQ(StatusOf(1), OutBoxStatus::Sent);
}

TEST_F(Sending, MailReplyThatNeverEndsFailsTheMailWithinItsTimeOut) {
  Mail("ann@example.org");
  ScriptedPeer& server = network.Peer().Say("220 hi").Expect("HELO desk").Say("250 hi");
  server.Expect("MAIL From: <joe@example.org>");
  // Continuation lines ahead of each tick do not extend the time allowed.
  JustBeforeEachTick([&] { server.Say("250-and more"); });
  EXPECT_TRUE(server.WasDropped());
  EXPECT_THAT(Errors(), ElementsAre("Operation timed out."));
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Queued);
  EXPECT_TRUE(Box().ReadItem(0).failed);
}

// Each reply of a mail session is, in turn, the last that comes; only the last sends the mail.
TEST_F(Sending, BrokenMailServerInAnyStateSendsNothingHalfWay) {
  const std::string replies[] = {"220 hi", "250 hi", "250 ok", "250 ok", "354 go", "250 queued"};
  enum Break { kClose, kSocketError, kSilence, kBreakCount };
  // Runs up to and including all six replies, the one case in which the mail counts as sent.
  for (size_t working = 0; working <= std::size(replies); ++working) {
    for (int how = 0; how < kBreakCount; ++how) {
      SCOPED_TRACE(FormatString("after %d replies, break %d", working, how));
      Mail("ann@example.org");
      ScriptedPeer& server = network.Peer();
      for (size_t reply = 0; reply < working; ++reply) server.Say(replies[reply]);
      if (how == kSilence) clock.Advance(kResponseTimeout);
      server.Close(how == kSocketError ? WSAENETDOWN : 0);

      const bool sent = working == std::size(replies);
      // A plain close shows no box, while a socket error or silence shows one; once the mail is
      // sent, none of them does.
      EXPECT_EQ(Errors().size(), how == kClose || sent ? 0u : 1u);
      EXPECT_EQ(frontEnd.taskStatus, "Offline");
      // Unsent mails of earlier rounds stay in the box, so the last record is the one of this
      // round.
      EXPECT_EQ(StatusOf(Box().Count() - 1), sent ? OutBoxStatus::Sent : OutBoxStatus::Queued);
    }
  }
}

// Every reply of a session that does all kinds of news work is, in turn, the last thing that works.
TEST_F(Sending, BrokenServerInAnyStateLeavesNothingHalfDone) {
  const std::string replies[] = {"200", "200",   "215\nc.new", ".", "211 4 7 10", "224",
                                 ".",   "211 4", "220\ntext",  ".", "340",        "240"};
  enum Break { kClose, kSocketError, kSilence, kBreakCount };
  // Stores the headers of 7 to 9 and hangs up, so that the first round opens a connection of its
  // own.
  GoOnlineWithHeaders().Close();
  // Stops before the full count, so the closing 240 is never sent and the post stays queued in all
  // rounds.
  for (size_t working = 0; working < std::size(replies); ++working) {
    for (int how = 0; how < kBreakCount; ++how) {
      SCOPED_TRACE(FormatString("after %d replies, break %d", working, how));
      // The first ten replies bring a whole body. Rounds of 10 and of 11 therefore each take an
      // article of their own, as this one must not have its body yet.
      const int body = working < 10 ? 0 : working == 10 ? 1 : 2;
      if (BodyStateOf(body) == BodyState::Stored) continue;
      Tasks().GetNewGroups(true, ExtinctGroupMode::Keep);
      RequestHeaders();
      RequestBodies({body});
      Post("a.one");
      ScriptedPeer& server = network.Peer();
      for (size_t reply = 0; reply < working; ++reply) server.Say(replies[reply]);
      if (how == kSilence) clock.Advance(kResponseTimeout);
      server.Close(how == kSocketError ? WSAENETDOWN : 0);

      EXPECT_EQ(Errors().size(), how == kClose ? 0u : 1u);
      EXPECT_EQ(frontEnd.taskStatus, "Offline");
      // The group reply offers article 10, but the list that follows is empty, so the count stays
      // at three.
      ASSERT_EQ(List().Count(), 3);
      EXPECT_EQ(BodyStateOf(body), working < 10 ? BodyState::HeaderOnly : BodyState::Stored);
      EXPECT_EQ(StatusOf(Box().Count() - 1), OutBoxStatus::Queued);
    }
  }
}

}  // namespace
}  // namespace nuvel
