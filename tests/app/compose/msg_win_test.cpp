/*
 * Drives the message window as a user would, by keys, clicks and menu commands, and then judges it
 * by the out-box records, the files on disk and the boxes shown. Compose opens a form by command
 * or from a stored record and hands back a Composer for it; Finish presses one of the form's
 * closing buttons. EndBySignal builds on it to run the real event loop until a signal ends it.
 * Boxes are gathered in app.desktop, where a test can also queue the answers beforehand.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <iostream>
#include <sstream>

#include "app/desktop_end.h"
#include "core/base/format.h"
#include "online/net/debug_log.h"
#include "platform/desktop/qt_text.h"
#include "support/app/composer.h"
#include "support/engine/faulty_file_system.h"
#include "toolkit/tabs/property_dialog.h"
#include "toolkit/text/big_edit.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Form = MsgWinClient;

// The members depend on their order: the view needs the document manager of a running app, and box
// refers into the view, so app must be built first and destroyed last.
class Compose : public testing::Test {
 protected:
  Composer Open(int command) {
    EXPECT_TRUE(app.Command(command));
    return Composer(app);
  }

  Composer Reopen(int index) {
    box.OpenMessage(index);
    app.Settle();
    return Composer(app);
  }

  // The header without its Date.
  std::string StoredHeader(int index) {
    MsgFields fields;
    box.ReadMessage(index, fields, nullptr);
    // The rest of the header is then the same on each run, so that tests can compare it as an
    // exact string.
    fields.Remove(FIELD::Date);
    std::ostringstream header;
    fields.Write(header);
    return header.str();
  }

  size_t WindowCount() { return app.Frame().MDIClient().ChildrenOfType<MsgWin>().size(); }

  TestApp app;
  OutBoxView view{NewsReaderApp::GetDocMgr()};
  OutBox& box = view.GetOutBox();
};

TEST_F(Compose, CaptionButtonsAndFocusFollowWhatIsWritten) {
  Composer form = Open(CM_NEWEMAIL);
  EXPECT_EQ(form.Focus(), IDC_MSG_TO);
  EXPECT_EQ(app.ActiveChild()->Caption(), "No Subject");
  form.TypeKeys(" ");
  // A lone space does not count as a recipient.
  EXPECT_FALSE(form.IsEnabled(Form::kSendNow) || form.IsEnabled(Form::kSendLater));
  form.TypeKeys("a@b\n");
  EXPECT_TRUE(form.IsEnabled(Form::kSendNow) && form.IsEnabled(Form::kSendLater));
  EXPECT_EQ(box.Count(), 0);
  form.Finish(Form::kSave);

  Composer again = Reopen(0);
  // The recipient is already filled in, so the focus goes on to the empty subject.
  EXPECT_EQ(again.Focus(), IDC_MSG_SUBJECT);
  again.TypeKeys("Hello");
  EXPECT_EQ(app.ActiveChild()->Caption(), "Hello");

  Open(CM_BUGREPORT);
  EXPECT_EQ(app.ActiveChild()->Caption(), "Bug Report (Nuvel version 0.55)");
  EXPECT_TRUE(app.Find<BigEdit>()->hasFocus());
  // Message 0 is still open, so this brings its window to the front; a second window for it would
  // make the count below 3.
  Reopen(0);
  EXPECT_EQ(app.ActiveChild()->Caption(), "Hello");
  EXPECT_EQ(WindowCount(), 2u);
}

TEST_F(Compose, DefaultsAreStoredAsAbsentAndEmptiedFieldsAsEmpty) {
  SetStringSetting(SettingId::ProfileOrganization, "Org");
  Composer form = Open(CM_NEWARTICLE);
  form.Type(IDC_MSG_NEWSGROUPS, "a.b");
  form.Click(Form::kAllFields);
  EXPECT_EQ(form.Text(IDC_MSG_ORGANIZATION), "[Default: Org]");
  // The form has to know its default by what it showed when it was opened. Compared with the new
  // setting, "[Default: Org]" would pass for typed text and be stored.
  SetStringSetting(SettingId::ProfileOrganization, "Changed meanwhile");
  form.Finish(Form::kSendLater);
  EXPECT_EQ(StoredHeader(0), "Subject: \r\nNewsgroups: a.b\r\n");
  EXPECT_EQ(box.ReadItem(0).status, OutBoxStatus::Queued);

  Composer again = Reopen(0);
  again.Click(Form::kAllFields);
  again.Type(IDC_MSG_ORGANIZATION, "");
  again.Type(IDC_MSG_REPLY_TO, "r@x");
  again.Choose(FieldPanel::kSignature, "[None]");
  // The second click folds the extra fields away again. What was typed in them must still be
  // stored, though Reply-To is no longer visible.
  again.Click(Form::kAllFields);
  EXPECT_FALSE(again.Item(IDC_MSG_REPLY_TO)->isVisible());
  again.Finish(Form::kSave);
  // An emptied Organization is written as an empty field, since leaving it out would bring the
  // default back. X-Signature works alike: empty means "[None]".
  EXPECT_EQ(StoredHeader(0),
            "Reply-To: r@x\r\nSubject: \r\nNewsgroups: a.b\r\nOrganization: \r\nX-Signature: \r\n");
  EXPECT_EQ(Reopen(0).Text(FieldPanel::kSignature), "[None]");
}

// The edit shows a default on one line; taken for typed text, the marker itself went out.
TEST_F(Compose, DefaultWithALineBreakIsStillTheDefault) {
  SetStringSetting(SettingId::ProfileReplyTo, "r@x.example\rBcc: v@x.example");
  SetStringSetting(SettingId::ProfileOrganization, "Org\r\nBcc: v@x.example");
  for (const int command : {CM_NEWEMAIL, CM_NEWARTICLE}) {
    Composer form = Open(command);
    form.Click(Form::kAllFields);
    // Each line break, whether "\r" or "\r\n", is shown as one space, so the text in the edit
    // differs from the setting itself.
    EXPECT_EQ(form.Text(IDC_MSG_REPLY_TO), "[Default: r@x.example Bcc: v@x.example]");
    form.Finish(Form::kSave);
  }
  EXPECT_EQ(StoredHeader(0), "Subject: \r\nTo: \r\n");
  EXPECT_EQ(StoredHeader(1), "Subject: \r\nNewsgroups: \r\n");
}

std::string HeldBody(OutBox& box, int index) {
  MsgFields fields;
  std::ostringstream body;
  box.ReadMessage(index, fields, &body);
  return fields.Value(FIELD::To) + ": " + body.str();
}

// The desktop may kill the program soon after its signal: nobody is there to answer, and what
// cannot be kept is told where it lasts. The signal takes the program's own road, from its handler
// through the event loop to the end of the run.
class EndBySignal : public Compose {
 protected:
  // Differs from EXIT_SUCCESS and EXIT_FAILURE, so a run that had to be stopped by the timer
  // cannot pass for one ended by the signal.
  static constexpr int kStillRunning = 99;
  static constexpr int kPatienceMs = 20'000;

  int Signal(int number) {
    // Must exist before the signal is raised, as the default action of SIGTERM or SIGHUP would
    // kill the test program.
    const DesktopEnd desktopEnd;
    // A timer of zero waits for the event loop, so the signal arrives inside Run and not before
    // it.
    QTimer::singleShot(0, [number] { std::raise(number); });
    QTimer::singleShot(kPatienceMs, [] { QApplication::exit(kStillRunning); });
    std::streambuf* const standardError = std::cerr.rdbuf(told.rdbuf());
    const int result = NewsReaderApp::GetApp().Run();
    // Put back before told is destroyed, or std::cerr would write to a buffer that is gone.
    std::cerr.rdbuf(standardError);
    return desktopEnd.ExitCode(result);
  }

  void TypeMail(const char* to, const char* body) {
    Composer form = Open(CM_NEWEMAIL);
    form.Type(IDC_MSG_TO, to);
    form.TypeBody(body);
  }

  std::ostringstream told;
};

TEST_F(EndBySignal, EveryTypedMessageIsHeldWithoutAQuestion) {
  TypeMail("a@b", "draft");
  TypeMail("c@d", "second");
  Open(CM_NEWARTICLE);
  // Queued ahead of the one in Signal, and likewise fires only once Run has started, so the
  // program gets SIGTERM twice and must still store each message once.
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  EXPECT_EQ(Signal(SIGTERM), EXIT_SUCCESS);
  // Three windows were open, but the article form was left untouched and is not stored.
  ASSERT_EQ(box.Count(), 2);
  EXPECT_EQ(box.ReadItem(0).status, OutBoxStatus::Held);
  EXPECT_EQ(StoredHeader(0), "Subject: \r\nTo: a@b\r\n");
  EXPECT_EQ(HeldBody(box, 0), "a@b: draft\r\n");
  EXPECT_EQ(HeldBody(box, 1), "c@d: second\r\n");
  EXPECT_THAT(app.desktop.Texts(), IsEmpty());
  EXPECT_EQ(told.str(), "");
}

// Seen: a box waited for an answer while the program ran on.
TEST_F(EndBySignal, WhatCannotBeKeptIsToldAndTheRestKeptWithoutABox) {
  TypeMail("a@b", "lost");
  TypeMail("c@d", "kept");
  SetIntSetting(SettingId::DebuggingFileLog, 1);
  OpenDebugLog();
  // Only the first file operation fails. It hits the first message, and the second is then stored
  // normally.
  const FaultyFileSystem disk(1, Fault::FailOnce);
  EXPECT_EQ(Signal(SIGHUP), EXIT_FAILURE);
  EXPECT_THAT(app.desktop.Texts(), IsEmpty());
  ASSERT_EQ(box.Count(), 1);
  EXPECT_EQ(HeldBody(box, 0), "c@d: kept\r\n");
  EXPECT_EQ(told.str(), "No Subject: Unable to write file \"outbox.dat\"\n");
  CloseDebugLog();
  EXPECT_THAT(FileBytes("nuvel.log"), HasSubstr(" No Subject: Unable to write file"));
}

// Seen: with the log closed, as it is unless the user opens it, the loss was told only on the
// standard error, which a desktop session seldom keeps.
TEST_F(EndBySignal, WhatCannotBeKeptIsInTheLogThoughTheLogWasClosed) {
  TypeMail("a@b", "lost");
  // The fault is spent on the out-box, so the log can still be opened and written afterwards.
  const FaultyFileSystem disk(1, Fault::FailOnce);
  EXPECT_EQ(Signal(SIGTERM), EXIT_FAILURE);
  EXPECT_FALSE(IsDebugLogOpen());
  EXPECT_THAT(FileBytes("nuvel.log"), HasSubstr(" No Subject: Unable to write file"));
}

TEST_F(Compose, InvalidAddressOrMissingServerStopsASendButNotASave) {
  Composer form = Open(CM_NEWEMAIL);
  form.Type(IDC_MSG_TO, "a@b");
  form.Click(Form::kAllFields);
  form.Type(IDC_MSG_BCC, "nonsense");
  // Hides the BCC field. The refused send has to unfold the fields again to put the focus there,
  // which the "<<" in the button's text confirms.
  form.Click(Form::kAllFields);
  form.Finish(Form::kSendLater);
  EXPECT_EQ(form.Focus(), IDC_MSG_BCC);
  EXPECT_EQ(form.Text(Form::kAllFields), "<< All Fiel&ds");
  SetStringSetting(SettingId::ServersMailServer, "");
  // The BCC address is still invalid, yet only the server is complained of: Send Now checks the
  // server first and stops there.
  form.Finish(Form::kSendNow);

  EXPECT_THAT(app.desktop.Texts(),
              ElementsAre("The BCC email address is invalid.", HasSubstr("Email Server")));
  EXPECT_EQ(box.Count(), 0);
  form.Finish(Form::kSave);
  EXPECT_EQ(box.Count(), 1);
}

// Cut at 1,023 characters, 100 pasted addresses went out as 57, the last one at a stranger's
// domain, and a pasted group list ended inside a group's name.
TEST_F(Compose, APasteThatDoesNotFitAFieldIsRefusedWholeAndNeverCut) {
  std::string addresses;
  // 100 addresses of 18 characters each make 1,800, well over the limit of 1,023.
  for (int n = 0; n < 100; ++n) addresses += FormatString("a%03d@example.com, ", n);
  // 11 + 1,020 = 1,031 characters, only 8 too many.
  const std::string groups = "alt.group, " + std::string(1020, 'x');
  const std::string refused =
      "Sorry!  This field holds at most 1,023 characters, so the text was not pasted.";

  Composer mail = Open(CM_NEWEMAIL);
  mail.Type(IDC_MSG_TO, "kept@example.com");
  QApplication::clipboard()->setText(ToQt(addresses));
  EXPECT_TRUE(app.Command(CM_EDITPASTE));
  EXPECT_EQ(mail.Text(IDC_MSG_TO), "kept@example.com");

  Composer article = Open(CM_NEWARTICLE);
  article.Type(IDC_MSG_NEWSGROUPS, "");
  QApplication::clipboard()->setText(ToQt(groups));
  // The first paste came through the menu command and this one comes by key; both must be refused
  // with the same box.
  article.Press(Qt::Key_V, Qt::ControlModifier);
  app.Settle();
  EXPECT_EQ(article.Text(IDC_MSG_NEWSGROUPS), "");
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(refused, refused));

  QApplication::clipboard()->setText(ToQt(groups.substr(0, 1023)));
  article.Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(article.Text(IDC_MSG_NEWSGROUPS).size(), 1023u) << "what fits goes in";
}

TEST_F(Compose, OnlyAChangedFormAsksBeforeItIsGivenUp) {
  Open(CM_COMMENTS).Finish(Form::kCancel);
  EXPECT_EQ(WindowCount(), 0u);
  EXPECT_THAT(app.desktop.Texts(), IsEmpty());

  Composer form = Open(CM_NEWARTICLE);
  form.TypeBody("Text");
  // One "no" for each way out that follows: Escape, closing the window and leaving the program.
  // Each must leave the form open.
  app.desktop.answers = {IDNO, IDNO, IDNO};
  app.Press(Qt::Key_Escape);
  app.ActiveChild()->close();
  EXPECT_FALSE(app.Exit());
  form.Finish(Form::kSave);

  Composer again = Reopen(0);
  // The "%s" shows that a subject is put into the question as plain text and is not read as a
  // format.
  again.Type(IDC_MSG_SUBJECT, "100%s");
  again.Finish(Form::kCancel);
  EXPECT_EQ(WindowCount(), 0u);
  const std::string discardNew = "Discard new message \"No Subject\"?";
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(discardNew, discardNew, discardNew,
                                               "Discard your changes to \"100%s\"?"));
}

TEST_F(Compose, FailedStoreKeepsTheWindowAndASecondClickStoresNoCopy) {
  Composer form = Open(CM_COMMENTS);
  form.TypeBody("Precious");
  {
    // The fault lasts only for this block, so the clicks further down find a working disk.
    const FaultyFileSystem disk(1, Fault::StopThere);
    form.Finish(Form::kSendLater);
  }
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(HasSubstr("Unable to write file")));
  ASSERT_TRUE(form.IsOpen());

  // The clicks come without a turn of the event loop between them, as in a quick double click. The
  // first one stores the message; the others must neither add a copy nor change Queued to Held.
  for (const int button : {Form::kSendLater, Form::kSendLater, Form::kSave}) {
    form.Item<QPushButton>(button)->click();
  }
  app.Settle();
  EXPECT_EQ(WindowCount(), 0u);
  ASSERT_EQ(box.Count(), 1);
  EXPECT_EQ(box.ReadItem(0).status, OutBoxStatus::Queued);
  EXPECT_THAT(FileBytes("outbox.dat"), HasSubstr("Precious"));
}

TEST_F(Compose, StoredMessageIsRewrittenInPlaceThoughOthersLeaveTheOutBox) {
  for (const char* subject : {"First", "Second"}) {
    Composer form = Open(CM_NEWARTICLE);
    form.Type(IDC_MSG_SUBJECT, subject);
    form.Finish(Form::kSave);
  }
  Composer second = Reopen(1);
  // "Second" moves from index 1 to 0 while its form is open, so a form that saved by its old index
  // would miss its record.
  box.DeleteRecords(SetN::Of({0}));
  second.Type(IDC_MSG_SUBJECT, "Second, changed");
  second.Finish(Form::kSave);
  ASSERT_EQ(box.Count(), 1);
  EXPECT_EQ(box.ReadItem(0).subject, "Second, changed");
}

TEST_F(Compose, AttachmentPathSurvivesTheForm) {
  const std::string chosen = app.workspace.Path() + "/\xE6\x97\xA5 \xC3\xA9&.gif";
  PutFile(chosen, "x");
  Composer form = Open(CM_NEWARTICLE);
  DriveDialog([&] { form.Click(FieldPanel::kAttach); },
              [&](DialogUser& dialog) { dialog.ChooseFile(chosen); });
  form.Finish(Form::kSave);
  EXPECT_THAT(StoredHeader(0), HasSubstr("X-Attachment: " + chosen + "\r\n"));

  // Bytes that an edit field could not give back unchanged: outer spaces, an invalid UTF-8 byte, a
  // line break and more than 1,023 characters. The form has to keep the original value beside what
  // it shows.
  const std::string odd = " \xFF\n" + std::string(2000, 'p') + " ";
  MsgFields fields;
  fields.Set(FIELD::XAttachment, odd);
  MsgWin::Open(0, 0, std::make_unique<MsgFields>(fields), std::make_unique<TextBuf>());
  Composer(app).Finish(Form::kSave);
  // The first Finish stored a new message; this one rewrites a stored one, and the path must
  // survive both.
  Reopen(1).Finish(Form::kSave);
  fields = {};
  box.ReadMessage(1, fields, nullptr);
  EXPECT_EQ(fields.Value(FIELD::XAttachment), odd);
}

TEST_F(Compose, MessageMenuSwitchesTheEditorAndIsRemembered) {
  Open(CM_NEWARTICLE);
  app.Command(CM_WORDWRAP);
  app.Command(CM_FIXEDPITCHFONT);
  EXPECT_TRUE(app.Find<BigEdit>()->IsWordWrap());
  // Word wrap in the message editor is kept apart from ArticleWordWrap, which must not change with
  // it.
  EXPECT_EQ(GetIntSetting(SettingId::ArticleWordWrap), 0);

  Open(CM_NEWEMAIL);
  EXPECT_EQ(app.StateOf(CM_WORDWRAP).checked, true);
  EXPECT_EQ(app.StateOf(CM_FIXEDPITCHFONT).checked, true);
}

TEST_F(Compose, OpenFormTakesUpNewColoursAndFontsAtOnce) {
  Composer form = Open(CM_NEWEMAIL);
  form.TypeBody(">quoted\nown\n");
  const auto look = [this] { return app.Find<BigEdit>()->grab().toImage(); };
  const QImage before = look();
  DriveDialog([this] { app.Command(CM_PREFERENCES); },
              [](DialogUser& user) {
                // The cast is unchecked, so the command must have opened a TPropertyDialog.
                static_cast<TPropertyDialog*>(user.Form())->SelectPage(5);
                user.Choose(105, "Teal");
                user.Click(IDOK);
              });
  const QImage recoloured = look();
  app.Command(CM_FIXEDPITCHFONT);
  // The images are compared by their pixels: the new colour must change the open editor, and the
  // font must then change it again.
  EXPECT_TRUE(recoloured != before && look() != recoloured);
}

}  // namespace
}  // namespace nuvel
