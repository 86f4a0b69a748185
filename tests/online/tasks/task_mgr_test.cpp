/*
 * Plays whole sessions between the task manager and scripted servers: a test asks for work, then
 * speaks the server's lines on a peer and checks the next command, status or error box. The order
 * of the Expect and Say calls is the order of the conversation. Greet speaks to the peer that
 * network.Peer() gives at that moment, so a test with two connections keeps a reference to the
 * earlier one before the next opens. Callbacks set on the desktop or front end run while a box or
 * dialog is open, which puts events inside a task's own call.
 */
#include <functional>

#include "online/net/debug_log.h"
#include "online/tasks/scripted_test.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"

namespace nuvel {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using TaskManager = ScriptedTest;

TEST_F(TaskManager, RequestWithoutAServerIsRefused) {
  // Blanks alone count as no server, like the empty name below. Both settings must be overwritten,
  // because the fixture's constructor fills them.
  SetStringSetting(SettingId::ServersNewsServer, " \t");
  SetStringSetting(SettingId::ServersMailServer, "");
  EXPECT_FALSE(Tasks().GetNewHeaders(HeaderFetchMode::New, SetN::Of({0})));
  EXPECT_FALSE(Tasks().SendMail(0));
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("to specify a News Server before"),
                                    HasSubstr("to specify an Email Server before")));
  // The refusal comes before any attempt to connect, so neither the notice nor the status moves.
  EXPECT_EQ(frontEnd.connectNotices, 0);
  EXPECT_EQ(frontEnd.taskStatus, "Offline");
}

TEST_F(TaskManager, RefusedTaskIsShownAndTheNextRunsOnTheSameConnection) {
  RequestHeaders({0});
  RequestHeaders({1});
  RequestHeaders({0});
  // All three requests wait for this one greeting; the third names the first group again and is
  // still counted as a task of its own.
  ScriptedPeer& server = Greet().Expect("GROUP a.one");
  EXPECT_EQ(frontEnd.taskStatus, "Tasks: 3");
  // The first GROUP is refused outright, the second gets a code that does not answer GROUP. Each
  // costs its own task and one error box, and the connection goes on to the next.
  server.Say("502 no").Expect("GROUP b.two").Say("340 out of place");
  // A count of 0 ends the task without an XOVER, so the manager is idle and "Online" again.
  server.Expect("GROUP a.one").Say("211 0 1 0");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("502 no"), HasSubstr("340 out of place")));
  EXPECT_EQ(frontEnd.taskStatus, "Online");
}

TEST_F(TaskManager, PriorityBodyOvertakesOnlyWorkThatNobodyWaitsFor) {
  ScriptedPeer& background = GoOnlineWithHeaders();
  RequestBodies({0}, true);
  RequestBodies({1}, true);
  // Both priority bodies run in turn on the connection that is already there. The 423 ends each
  // without a body, so that the next can start.
  for (const char* command : {"ARTICLE 7", "ARTICLE 8"}) {
    background.Expect("GROUP a.one").Say("211").Expect(command).Say("423");
  }
  EXPECT_EQ(network.SocketCount(), 1);

  RequestHeaders({1});
  // Five headers are now owed and the XOVER stays unanswered, which keeps this connection busy
  // with background work.
  background.Expect("GROUP b.two").Say("211 5 1 5");
  // This time the priority request does not queue behind the headers but opens a second
  // connection, the one that Greet answers.
  RequestBodies({2}, true);
  ScriptedPeer& foreground = Greet().Expect("GROUP a.one").Say("211").Expect("ARTICLE 9");
  EXPECT_EQ(Status(), "Retrieving a.one body 1 of 1.");
  foreground.Say("220\ntext\n.");
  // When the body is done, the status falls back to the task that is still running.
  EXPECT_EQ(Status(), "Retrieving 5 new headers for b.two (0% complete).");
  // Two sockets were opened, but the user was told of a connection once.
  EXPECT_EQ(frontEnd.connectNotices, 1);
}

TEST_F(TaskManager, StoppingKeepsIdleConnectionsAndGoingOfflineQuitsThem) {
  ScriptedPeer& news = GoOnline();
  // With no task running there is nothing to ask about, so the stop succeeds without a box.
  EXPECT_TRUE(Tasks().StopAllTasks());
  EXPECT_THAT(desktop.Texts(), IsEmpty());

  Mail("ann@example.org");
  ScriptedPeer& mail = network.Peer();
  // One "no" for StopAllTasks and one for the first SetOnline; both must leave the mail connection
  // alone.
  desktop.answers = {IDNO, IDNO};
  EXPECT_FALSE(Tasks().StopAllTasks());
  Tasks().SetOnline(false, false);
  EXPECT_FALSE(mail.WasDropped());

  // No answer is queued for this third question, and the drop that follows shows that it counts as
  // consent. The busy mail connection is cut at once, while the idle news connection gets a QUIT
  // and keeps the manager online until its 205.
  Tasks().SetOnline(false, false);
  EXPECT_TRUE(mail.WasDropped());
  EXPECT_TRUE(Tasks().IsOnline());
  news.Expect("QUIT").Say("205");
  EXPECT_FALSE(Tasks().IsOnline());
  EXPECT_EQ(desktop.messages.size(), 3u);
}

TEST_F(TaskManager, RequestMadeWhileTheOldConnectionEndsGetsANewOne) {
  RequestHeaders({0});
  Greet();
  // The first task is stopped before its GROUP was answered. The next request must not be given to
  // that connection.
  Tasks().StopAllTasks();
  Tasks().StopAllTasks();
  RequestHeaders({1});
  ScriptedPeer& second = Greet().Expect("GROUP b.two").Say("211 0 1 0");

  Tasks().SetOnline(false, false);
  second.Expect("QUIT");
  // This falls between QUIT and 205, when the connection can take no more commands. The request
  // has to wait for the close and then open the third socket.
  RequestHeaders({0});
  second.SayAndClose("205 Bye");
  Greet().Expect("GROUP a.one");
  EXPECT_EQ(network.SocketCount(), 3);
}

TEST_F(TaskManager, ConnectionMayEndWhileItsErrorIsShown) {
  RequestHeaders();
  ScriptedPeer& server = Greet().Expect("GROUP a.one");
  // Runs while the box for the 502 is open: the connection that reported the error is gone, and a
  // new request is queued, before the task gets control back.
  desktop.whileShown = [&] {
    server.Close();
    RequestHeaders({1});
  };
  server.Say("502 no");
  Greet().Expect("GROUP b.two");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("502 no")));
}

TEST_F(TaskManager, TaskOutlivesAStopThatComesWhileItMergesGroups) {
  Tasks().GetNewGroups(true, ExtinctGroupMode::Keep);
  ScriptedPeer& server = Greet().Expect("LIST");
  // Runs inside the merge, after the list has arrived. A stray reply, a long wait, going offline
  // and a new request must neither end the merge nor show an error.
  frontEnd.whileInDialog = [&] {
    server.Say("400 stray");
    // 2 x 185,000 = 370,000, far past the response time-out; time spent in the dialog does not
    // count as the server's silence.
    clock.Advance(int64_t{2} * kResponseTimeout);
    Tasks().SetOnline(false, true);
    EXPECT_FALSE(Tasks().IsOnline());
    RequestHeaders();
    Settle();
  };
  server.Say("215\nc.three 1 1 y\n.");
  // The fixture's two groups and c.three: the merge was completed although the manager had gone
  // offline meanwhile.
  EXPECT_EQ(GroupFileView(docMgr).GetGroupFile().Count(), 3);
  Greet().Expect("GROUP a.one");
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(TaskManager, EndingTheProgramKeepsTheHeadersAndClosesTheLog) {
  SetIntSetting(SettingId::DebuggingFileLog, 1);
  ToggleDebugLog();
  RequestHeaders();
  // The reply stops after one of three headers and without its closing dot, so the task is still
  // reading when the end comes.
  ScriptedPeer& server = Greet().Expect("GROUP a.one").Say("211 3 7 9").Say("224\n" + Overview(7));
  log.reset();
  EXPECT_TRUE(server.WasDropped());
  // The one header that had arrived is kept.
  EXPECT_EQ(List().Count(), 1);
  EXPECT_THAT(FileBytes("nuvel.log"), EndsWith(" STOP\r\n"));

  log.emplace(docMgr);
  EXPECT_THAT(FileBytes("nuvel.log"), EndsWith(" START\r\n"));
}

TEST_F(TaskManager, SilentServerHasAFewSecondsForItsGoodbyeAndNoRequestIsLost) {
  ScriptedPeer& server = GoOnline();
  Tasks().SetOnline(false, true);
  server.Expect("QUIT");
  // The QUIT is still unanswered here. One tick later the server is dropped without an error, and
  // this request gets a fresh connection.
  RequestHeaders();
  clock.Advance(kTick);
  EXPECT_TRUE(server.WasDropped());
  EXPECT_THAT(Errors(), IsEmpty());
  Greet().Expect("GROUP a.one");
}

TEST_F(TaskManager, ClearedStatusIsNotLogged) {
  OpenDebugLog();
  Post("a.one");
  ScriptedPeer& server = Greet().Expect("POST");
  server.Say("440 posting not allowed");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("440 posting not allowed")));
  server.Close();
  EXPECT_FALSE(Tasks().IsOnline());
  // The end of the connection clears the status; that empty text must reach neither the log
  // window's lines nor the file, where it would show as " BACK " with nothing after it.
  EXPECT_THAT(log->lines,
              AllOf(Contains("Connection closed by remote host."), Each(Not(IsEmpty()))));
  EXPECT_THAT(FileBytes("nuvel.log"),
              AllOf(HasSubstr(" BACK Posting article.\r\n"), Not(HasSubstr(" BACK \r\n"))));
}

// Turns authorization on for the user joe, with a front end that answers "typed" when asked. A
// test that wants a saved password sets it before it goes online.
class Password : public ScriptedTest {
 protected:
  Password() {
    SetIntSetting(SettingId::ProfileDoAuthorization, 1);
    SetStringSetting(SettingId::ProfileUserName, "joe");
    frontEnd.password = "typed";
  }

  // Plays a login up to the password and leaves the verdict to the caller. The argument is what
  // the client must send: "typed" comes from the dialog, "saved" from the settings.
  ScriptedPeer& LogIn(const std::string& password) {
    return GoOnline().Expect("AUTHINFO USER joe").Say("381").Expect("AUTHINFO PASS " + password);
  }
};

TEST_F(Password, IsRememberedUntilItIsRefusedOrTheSettingChanges) {
  LogIn("typed").SayAndClose("281");
  // Sent without a second question, since the first login was accepted. The 481 makes the manager
  // forget it, so the next login asks again and the count goes to 2.
  LogIn("typed").Say("481 no");
  EXPECT_EQ(frontEnd.passwordQuestions, 1);
  EXPECT_FALSE(Tasks().IsOnline());
  LogIn("typed").SayAndClose("281");
  EXPECT_EQ(frontEnd.passwordQuestions, 2);

  SetIntSetting(SettingId::ProfileSavePassword, 1);
  SetScrambledSetting(SettingId::ProfilePassword, "saved");
  // Makes the saved password take the place of the remembered one, so the count stays at 2.
  Tasks().SettingsChanged(FlushSettings());
  LogIn("saved");
  EXPECT_EQ(frontEnd.passwordQuestions, 2);
}

// A server that needs no password accepts the user at once; the password that was then sent
// anyway was refused as a command out of turn, and forgotten as if it were wrong.
TEST_F(Password, UserAcceptedAtOnceIsLoggedInWithoutThePassword) {
  RequestHeaders();
  ScriptedPeer& server = Greet().Expect("AUTHINFO USER joe").Say("281 no password needed");
  // GROUP must follow the 281 directly, with no AUTHINFO PASS between them.
  server.Expect("GROUP a.one").Say("211 0 1 0");
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_EQ(Status(), "Finished retrieving new headers.");
}

TEST_F(Password, RefusedSavedOneIsAskedForAndTheAnswerReplacesIt) {
  SetIntSetting(SettingId::ProfileSavePassword, 1);
  SetScrambledSetting(SettingId::ProfilePassword, "saved");
  LogIn("saved").Say("481 no");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("481 no")));
  // The refused password is not tried again: the user is asked, and the accepted answer is written
  // over the saved one, which the last login then sends unasked.
  LogIn("typed").SayAndClose("281");
  EXPECT_EQ(frontEnd.passwordQuestions, 1);
  EXPECT_EQ(GetScrambledSetting(SettingId::ProfilePassword), "typed");
  LogIn("typed");
  EXPECT_EQ(frontEnd.passwordQuestions, 1);
}

// Only the user's answer, or a change of the news server's settings, lifts a refusal.
TEST_F(Password, RefusalOfTheSavedOneOutlastsEveryOtherEndOfALogin) {
  SetIntSetting(SettingId::ProfileSavePassword, 1);
  // Each of these ends the mail connection, the newest peer when it runs: by a refusal, by a
  // network error and by silence. None of them may make the refused news password usable again.
  const std::function<void()> otherEnds[] = {
      [&] { network.Peer().Say("554 not now"); },
      [&] { network.Peer().Close(WSAENETDOWN); },
      [&] { clock.Advance(kResponseTimeout); },
  };
  int questions = 0;
  for (const auto& otherEnd : otherEnds) {
    // The typed answer replaced the saved password at the end of the round before, so each round
    // sets it anew; SettingsChanged then lifts the old refusal.
    SetScrambledSetting(SettingId::ProfilePassword, "saved");
    Tasks().SettingsChanged(FlushSettings());
    LogIn("saved").Say("481 no");
    Mail("ann@example.org");
    otherEnd();
    LogIn("typed").SayAndClose("281");
    EXPECT_EQ(frontEnd.passwordQuestions, ++questions);
  }
}

TEST_F(Password, RefusalHoldsWhenAnotherLoginWithTheSavedOneBreaksOff) {
  SetIntSetting(SettingId::ProfileSavePassword, 1);
  SetScrambledSetting(SettingId::ProfilePassword, "saved");
  ScriptedPeer& first = LogIn("saved").Say("281");
  RequestHeaders();
  first.Expect("GROUP a.one")
      .Say("211 1 7 7")
      .Expect("XOVER 7-7")
      .Say("224\n" + Overview(7) + "\n.");
  RequestHeaders({1});
  // Left unfinished, so that the priority body below needs a second connection with a login of its
  // own.
  first.Expect("GROUP b.two").Say("211 5 1 5");
  RequestBodies({0}, true);
  ScriptedPeer& priority = Greet().Expect("AUTHINFO USER joe").Say("381");
  priority.Expect("AUTHINFO PASS saved");
  // Leaves the priority login without a verdict while a third connection sends the same password
  // and is refused. When the priority login then breaks off, it must not undo that refusal, so the
  // last login asks.
  first.Close();
  LogIn("saved").Say("481 no");
  priority.Close(WSAENETDOWN);
  LogIn("typed");
  EXPECT_EQ(frontEnd.passwordQuestions, 1);
}

TEST_F(Password, CancelGoesOnWithoutAuthorization) {
  // An empty optional stands for a cancelled dialog. The session then goes straight to GROUP.
  frontEnd.password.reset();
  RequestHeaders();
  Greet().Expect("GROUP a.one");
}

TEST_F(Password, ConnectionMayEndWhileTheDialogIsOpen) {
  RequestHeaders();
  // The question comes up during the Greet below. By the time it is answered its connection has
  // closed and a second one is greeted, which must use the same answer and not ask again.
  frontEnd.whileInDialog = [&] {
    network.Peer().Close();
    GoOnline();
  };
  Greet();
  network.Peer().Expect("AUTHINFO USER joe");
  EXPECT_EQ(frontEnd.passwordQuestions, 1);
}

}  // namespace
}  // namespace nuvel
