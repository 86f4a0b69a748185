#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <csignal>

#include "platform/desktop/end_requests.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/win_ini_watcher.h"
#include "platform/desktop/working_directory.h"
#include "platform/system/desktop.h"
#include "platform/system/event_loop.h"
#include "platform/system/file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

constexpr int kPatienceMs = 20'000;

auto WithVariable(const char* name, const std::string& value) {
  const QByteArray previous = qgetenv(name);
  qputenv(name, value.c_str());
  return qScopeGuard([name, previous] { qputenv(name, previous); });
}

TEST(QtDesktop, AQuestionIsPlainTextAndClosingItMeansNo) {
  Mailbox mailbox;
  mailbox.Post([] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), u"<b>€</b>\nSure?");
    box->close();
  });
  EXPECT_EQ(Desktop::Get().ShowMessage(MB_YESNO, "Nuvel", "<b>\x80</b>\r\nSure?"), IDNO);
}

TEST(QtDesktop, TheClipboardHasTheDesktopsLineEndsOutside) {
  Desktop::Get().SetClipboardText("caf\xE9\r\nbar");
  EXPECT_EQ(QApplication::clipboard()->text(), u"café\nbar");
  QApplication::clipboard()->setText(QStringLiteral(u"a\nb\r\nc\rЖ"));
  EXPECT_EQ(Desktop::Get().ClipboardText(), "a\r\nb\r\nc\r\n?");
}

TEST(QtDesktop, TheOpenerGetsOneAbsolutePathAndNoShellSeesIt) {
  const Workspace workspace;
  const auto path = WithVariable("PATH", workspace.Path());
  const std::string name = "-a $(b); c.jpg";
  PutFile(name, "picture");
  EXPECT_EQ(Desktop::Get().Launch(name), LaunchResult::NoApplication);

  PutFile("xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > opened\n");
  chmod("xdg-open", S_IRWXU);
  EXPECT_EQ(Desktop::Get().Launch("gone.jpg"), LaunchResult::Failed);
  EXPECT_EQ(Desktop::Get().Launch(name), LaunchResult::Started);
  EXPECT_EQ(FileBytes("opened"), workspace.Path() + "/" + name + "|");
}

TEST(WorkingDirectory, IsTheStartsOnlyWhenThatHoldsTheSettings) {
  const Workspace workspace;
  const auto data = WithVariable("XDG_DATA_HOME", workspace.Path() + "/new/data");
  EXPECT_EQ(ChooseWorkingDirectory(), workspace.Path());

  FileSystem::Get().Remove("nuvel.ini");
  ASSERT_TRUE(EnterWorkingDirectory(ChooseWorkingDirectory()));
  EXPECT_EQ(FileSystem::WorkingDirectory(), workspace.Path() + "/new/data/nuvel");
  EXPECT_EQ(FileSystem::Status(".").permissions, 0700);
}

TEST(SingleInstance, ALaterOneRaisesTheFirstOfItsOwnDirectory) {
  const Workspace workspace;
  {
    SingleInstance first;
    bool raised = false;
    first.Listen([&] { raised = true; });
    const SingleInstance second;
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(second.IsFirst());
    second.RaiseFirst();
    EXPECT_TRUE(RunLoopUntil([&] { return raised; }, kPatienceMs));

    const Workspace elsewhere;
    EXPECT_TRUE(SingleInstance().IsFirst());
  }
  EXPECT_TRUE(SingleInstance().IsFirst());
}

// Nobody may be at the screen to answer a question after a signal, and the process is killed soon.
TEST(EndRequests, ASignalSavesAtOnceAndEndsWithoutAskingWhenTheDialogsCallerHasReturned) {
  std::string order;
  const EndRequests requests([&] { order += "save "; },
                             [&](bool mayAsk) { return order += mayAsk ? "ask" : "end", true; });
  QDialog dialog;
  std::raise(SIGTERM);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  order += "returned ";
  RunLoopUntil([&] { return order.ends_with("end"); }, kPatienceMs);
  EXPECT_EQ(order, "save returned end");
}

TEST(WinIniWatcher, FollowsTheFileThroughAReplacement) {
  const Workspace workspace;
  bool changed = false;
  const WinIniWatcher watcher([&] { changed = true; });
  const auto heard = [&] { return std::exchange(changed, false); };

  PutFile("draft", "[intl]\nsDate=.\n");
  FileSystem::Get().Rename("draft", "win.ini");
  EXPECT_TRUE(RunLoopUntil(heard, kPatienceMs));
  PutFile("win.ini", "[intl]\nsDate=-\n");
  EXPECT_TRUE(RunLoopUntil(heard, kPatienceMs));
}

}  // namespace
}  // namespace nuvel
