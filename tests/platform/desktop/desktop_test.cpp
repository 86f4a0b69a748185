/*
 * Runs the desktop layer against real widgets, files, locks and signals. A message box blocks its
 * caller, so its checks are posted to a Mailbox first and run while the box is open; each of them
 * closes the box, or the test would hang. A Workspace is the current directory while it lives, so
 * plain file names refer to it. Events that come through the event loop are awaited with
 * RunLoopUntil.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "platform/desktop/end_requests.h"
#include "platform/desktop/qt_text.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/win_ini_watcher.h"
#include "platform/desktop/working_directory.h"
#include "platform/system/descriptor.h"
#include "platform/system/desktop.h"
#include "platform/system/event_loop.h"
#include "platform/system/file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

// A limit for waits on real events, long enough for a slow machine.
constexpr int kPatienceMs = 20'000;

// Sets an environment variable for as long as the returned guard lives. The caller must keep the
// guard in a variable, or the old value comes back at once.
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
    // The tags stay visible as text, the byte 0x80 is read as the euro sign of Windows-1252, and
    // CR LF becomes a single line feed.
    EXPECT_EQ(box->text(), u"<b>€</b>\nSure?");
    box->close();
  });
  EXPECT_EQ(Desktop::Get().ShowMessage(MB_YESNO, "Nuvel", "<b>\x80</b>\r\nSure?"), IDNO);
}

// A server's reply or a path without blanks widened the box past the screen, cutting it and its OK.
TEST(QtDesktop, AMessageWithAWordWiderThanTheScreenWrapsInsideTheScreen) {
  // 400 letters without a blank leave ordinary word wrap no place to break.
  const std::string word = "502 " + std::string(400, 'y');
  Mailbox mailbox;
  mailbox.Post([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_LE(box->frameGeometry().width(), screen.width());
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_TRUE(label);
    // A label narrower than its minimum would cut the text, even in a box that fits the screen.
    EXPECT_GE(label->width(), label->minimumSizeHint().width());
    // The box puts zero-width spaces into long words as break points. Without them the text must
    // be the message unchanged.
    EXPECT_EQ(QString(box->text()).remove(QChar(0x200B)), QString::fromStdString(word));
    // As a selection of the box's text would be copied, and as its Copy takes the whole box; a
    // text that holds the same break point but not the box's words stays as it was put there.
    QClipboard* clipboard = QApplication::clipboard();
    // Starts two characters before the first break point, so the selection surely holds one. With
    // an x on either side it is no longer part of the box's text, as the message has no x, and
    // must then be left alone.
    const QString partOfTheWord = box->text().mid(box->text().indexOf(QChar(0x200B)) - 2, 8);
    const QString elsewhere = "x" + partOfTheWord + "x";
    const std::vector<std::pair<QString, QString>> copies = {
        {box->text(), QString::fromStdString(word)},
        {partOfTheWord, QString(partOfTheWord).remove(QChar(0x200B))},
        {"----\nNuvel\n" + box->text() + "\nOK\n",
         "----\nNuvel\n" + QString::fromStdString(word) + "\nOK\n"},
        {elsewhere, elsewhere},
    };
    for (const auto& [copied, read] : copies) {
      for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        // The selection that is pasted with the middle button exists only on some platforms.
        if (mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
        clipboard->setText(copied, mode);
        EXPECT_EQ(clipboard->text(mode), read) << mode << FromQt(read);
      }
    }
    box->close();
  });
  Desktop::Get().ShowMessage(MB_ICONSTOP, "Nuvel", word);
}

// The box took every zero-width space out of what was copied from it, also one that a file's name
// holds, so that the path copied named another file.
TEST(QtDesktop, TextCopiedFromABoxKeepsTheZeroWidthSpacesOfWhatItShows) {
  // The path has a zero-width space of its own, and its 60 letters in a row make the box add more.
  const QString path = "/data/a\u200b" + QString(60, 'b') + "/nuvel.ini";
  Mailbox mailbox;
  mailbox.Post([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    // Without an added break point the copy below would prove nothing.
    ASSERT_GT(box->text().count(QChar(0x200B)), 1);
    QApplication::clipboard()->setText(box->text());
    // Just the added ones may be taken out, so the path still names the same file.
    EXPECT_EQ(PathFromQt(QApplication::clipboard()->text()), PathFromQt(path));
    box->close();
  });
  Desktop::Get().ShowNativeMessage(MB_ICONSTOP, "Nuvel", PathFromQt(path));
}

// Beside a white page the groove, drawn darker than the thumb, read as the thumb at the other end.
TEST(DesktopApplication, AScrollBarsThumbIsDarkerThanItsGroove) {
  QScrollBar bar(Qt::Vertical);
  bar.setRange(0, 100);
  // The thumb takes 50 / (100 + 50), a third of the groove, and stands at the top because the
  // value is 0. The pixel at height 40 is thus in the thumb and the one at 250 in the bare groove.
  bar.setPageStep(50);
  bar.resize(16, 300);
  const QImage drawn = bar.grab().toImage();
  const int thumb = qGray(drawn.pixel(8, 40));
  const int groove = qGray(drawn.pixel(8, 250));
  // A lower gray value is darker; the margin of 32 out of 255 asks for a difference that can be
  // seen.
  EXPECT_LT(thumb, groove - 32);
}

TEST(QtDesktop, TheClipboardHasTheDesktopsLineEndsOutside) {
  Desktop::Get().SetClipboardText("caf\xE9\r\nbar");
  EXPECT_EQ(QApplication::clipboard()->text(), u"café\nbar");
  // Covers all three line ends: LF, CR LF and a lone CR each come back as CR LF. The Cyrillic
  // letter has no place in the program's 8-bit text and becomes a question mark.
  QApplication::clipboard()->setText(QStringLiteral(u"a\nb\r\nc\rЖ"));
  EXPECT_EQ(Desktop::Get().ClipboardText(), "a\r\nb\r\nc\r\n?");
}

TEST(QtDesktop, TheOpenerGetsOneAbsolutePathAndNoShellSeesIt) {
  const Workspace workspace;
  // Nothing but the workspace is searched for programs, so the first Launch finds no opener and
  // the later ones find the script below.
  const auto path = WithVariable("PATH", workspace.Path());
  // The leading dash could pass for an option, and the rest would be split or run by a shell.
  const std::string name = "-a $(b); c.jpg";
  PutFile(name, "picture");
  EXPECT_EQ(Desktop::Get().Launch(name), LaunchResult::NoApplication);

  // Writes a bar after each argument, so a single bar at the end of the result means a single
  // argument. The absolute path in front keeps the dash from coming first.
  PutFile("xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" > opened\n");
  chmod("xdg-open", S_IRWXU);
  // The opener exists by now, so this failure is due to the missing file.
  EXPECT_EQ(Desktop::Get().Launch("gone.jpg"), LaunchResult::Failed);
  EXPECT_EQ(Desktop::Get().Launch(name), LaunchResult::Started);
  EXPECT_EQ(FileBytes("opened"), workspace.Path() + "/" + name + "|");
}

TEST(WorkingDirectory, IsTheStartsOnlyWhenThatHoldsTheSettings) {
  const Workspace workspace;
  // Neither "new" nor "data" exists yet; entering the directory has to make them as well.
  const auto data = WithVariable("XDG_DATA_HOME", workspace.Path() + "/new/data");
  // The workspace holds nuvel.ini, which makes the directory of the start the one to use. Once
  // that file is removed, the data directory is chosen.
  EXPECT_EQ(ChooseWorkingDirectory(), workspace.Path());

  FileSystem::Get().Remove("nuvel.ini");
  ASSERT_EQ(EnterWorkingDirectory(ChooseWorkingDirectory()), DirectoryEntry::Entered);
  EXPECT_EQ(FileSystem::WorkingDirectory(), workspace.Path() + "/new/data/nuvel");
  EXPECT_EQ(FileSystem::Status(".").permissions, 0700);
}

TEST(WorkingDirectory, IsRefusedWhereAnotherUserCouldPlantLinks) {
  const Workspace workspace;
  constexpr uid_t kNobody = 65534;
  // Others may read or enter the directory but not write to it. The sticky bit of 01777 does not
  // help: it stops others from deleting files, not from making them.
  const struct {
    int permissions;
    uid_t owner;
    DirectoryEntry entry;
  } cases[] = {
      {0700, geteuid(), DirectoryEntry::Entered},
      {0755, geteuid(), DirectoryEntry::Entered},
      {0770, geteuid(), DirectoryEntry::WritableByOthers},
      {0702, geteuid(), DirectoryEntry::WritableByOthers},
      {01777, geteuid(), DirectoryEntry::WritableByOthers},
      {0700, kNobody, DirectoryEntry::OwnedByAnother},
  };
  int made = 0;
  for (const auto& each : cases) {
    const std::string directory = workspace.Path() + "/" + std::to_string(++made);
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    // The mode given to mkdir is cut down by the umask, so the exact bits are set here.
    ASSERT_EQ(chmod(directory.c_str(), each.permissions), 0);
    // Only the superuser can give a directory away.
    if (chown(directory.c_str(), each.owner, getegid()) != 0) continue;
    EXPECT_EQ(EnterWorkingDirectory(directory), each.entry) << std::oct << each.permissions;
  }
}

TEST(SingleInstance, ALaterOneRaisesTheFirstOfItsOwnDirectory) {
  const Workspace workspace;
  {
    SingleInstance first;
    bool raised = false;
    first.Listen([&] { raised = true; });
    // Made in the same directory while the first is alive, so it must find the lock taken.
    const SingleInstance second;
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(second.IsFirst());
    second.RaiseFirst();
    // The call reaches the first instance through the event loop, so the flag is not yet sure to
    // be set when RaiseFirst returns.
    EXPECT_TRUE(RunLoopUntil([&] { return raised; }, kPatienceMs));

    // Changes the current directory, and with it the lock that is asked for. The instance there is
    // first although another still runs.
    const Workspace elsewhere;
    EXPECT_TRUE(SingleInstance().IsFirst());
  }
  // The block has destroyed the first instance, which frees its directory again.
  EXPECT_TRUE(SingleInstance().IsFirst());
}

// The names are sorted because a directory is listed in no fixed order, and two lists are
// compared.
std::vector<std::string> NamesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

// Seen: every program started beside a lock file that it could not open ran, and two of them sent
// the same out-box. Only the superuser can act as another user for the file system's checks.
TEST(SingleInstance, ALockFileThatCannotServeRefusesTheStartAndMakesNothing) {
  constexpr uid_t kNobody = 65534;
  // A plain open that may create files would follow the dangling link and make "elsewhere", or
  // wait at the pipe for a writer. The last two cases differ in what is denied: opening a private
  // file, or making one in a directory that the user cannot write to.
  const struct {
    const char* name;
    std::function<void()> make;
    bool asAnotherUser;
    LockProblem problem;
  } cases[] = {
      {"folder", [] { mkdir("nuvel.lock", 0700); }, false, LockProblem::Folder},
      {"dangling link", [] { symlink("elsewhere", "nuvel.lock"); }, false, LockProblem::Link},
      {"link to a file",
       [] {
         PutFile("other", "");
         symlink("other", "nuvel.lock");
       },
       false, LockProblem::Link},
      {"pipe", [] { mkfifo("nuvel.lock", 0600); }, false, LockProblem::NotAFile},
      {"another user's private file",
       [] {
         PutFile("nuvel.lock", "");
         chmod("nuvel.lock", 0600);
       },
       true, LockProblem::NotOpened},
      {"another user's directory", [] {}, true, LockProblem::NotMade},
  };
  for (const auto& each : cases) {
    if (each.asAnotherUser && geteuid() != 0) continue;
    const Workspace workspace;
    FileSystem::Get().Remove("nuvel.lock");
    each.make();
    // The other user can then enter and read the directory but not write to it, whatever the
    // workspace was made with.
    chmod(".", 0755);
    const std::vector<std::string> before = NamesHere();
    // Changes the user for file access alone, and just around the constructor, so that the checks
    // and the clean-up run as the superuser again.
    if (each.asAnotherUser) setfsuid(kNobody);
    const SingleInstance instance;
    if (each.asAnotherUser) setfsuid(0);
    EXPECT_EQ(instance.Problem(), each.problem) << each.name;
    EXPECT_FALSE(instance.IsFirst()) << each.name;
    // A refused start must leave nothing behind, neither a lock file nor the target of a link.
    EXPECT_EQ(NamesHere(), before) << each.name;
  }
}

// Seen: a lock file of one's own made read-only in a directory that is not writable, and an
// immutable one, refused the start with a command that could not remove them. A lock needs no
// writing, so either still keeps a second program out.
bool MakeImmutable(const char* path) {
  // Reading is enough to change the flags. The old ones are fetched first so that the others
  // survive, and false is returned where the file system has no such flags.
  const Descriptor file(open(path, O_RDONLY | O_CLOEXEC));
  int flags = 0;
  if (ioctl(file.Get(), FS_IOC_GETFLAGS, &flags) != 0) return false;
  flags |= FS_IMMUTABLE_FL;
  return ioctl(file.Get(), FS_IOC_SETFLAGS, &flags) == 0;
}

// Undoes MakeImmutable. Even the superuser cannot delete an immutable file, so this has to come
// before the workspace is removed.
void ClearImmutable(const char* path) {
  const Descriptor file(open(path, O_RDONLY | O_CLOEXEC));
  int flags = 0;
  ioctl(file.Get(), FS_IOC_GETFLAGS, &flags);
  flags &= ~FS_IMMUTABLE_FL;
  ioctl(file.Get(), FS_IOC_SETFLAGS, &flags);
}

TEST(SingleInstance, ALockFileThatMayOnlyBeReadStillKeepsASecondProgramOut) {
  constexpr uid_t kNobody = 65534;
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can act as another user";
  // Three ways in which the lock file can be opened for reading but not for writing by the user
  // that the instances run as.
  const struct {
    const char* name;
    std::function<bool()> make;
  } cases[] = {
      {"read-only to its owner in a read-only directory",
       [] {
         return chown("nuvel.lock", kNobody, kNobody) == 0 && chmod("nuvel.lock", 0400) == 0 &&
                chmod(".", 0500) == 0;
       }},
      {"another user's file that all may read", [] { return chmod("nuvel.lock", 0644) == 0; }},
      {"immutable", [] { return MakeImmutable("nuvel.lock"); }},
  };
  for (const auto& each : cases) {
    const Workspace workspace;
    PutFile("nuvel.lock", "");
    ASSERT_EQ(chown(".", kNobody, kNobody), 0);
    // Skips a case that this file system cannot set up, such as the immutable flag.
    if (!each.make()) continue;
    // Declared after the workspace, so it runs first and leaves a directory that can be emptied.
    const auto restore = qScopeGuard([] {
      ClearImmutable("nuvel.lock");
      chmod(".", 0700);
    });
    // The superuser passes permission checks, so the instances must be made as the other user to
    // meet them.
    setfsuid(kNobody);
    const SingleInstance first;
    const SingleInstance second;
    setfsuid(0);
    EXPECT_EQ(first.Problem(), LockProblem::None) << each.name;
    EXPECT_TRUE(first.IsFirst()) << each.name;
    // A lock that is held is no problem with the file: the second instance opened it and merely
    // came too late.
    EXPECT_EQ(second.Problem(), LockProblem::None) << each.name;
    EXPECT_FALSE(second.IsFirst()) << each.name;
  }
}

// Nobody may be at the screen to answer a question after a signal, and the process is killed soon.
TEST(EndRequests, ASignalSavesAtOnceAndEndsWithoutAskingWhenTheDialogsCallerHasReturned) {
  std::string order;
  // Both callbacks append to one string, which shows the order of events. The comma in the second
  // adds its word and then returns true. A "?" or "ask" would mean that the signal was not passed
  // on.
  const EndRequests requests([&](bool afterSignal) { order += afterSignal ? "save " : "?"; },
                             [&](bool mayAsk) { return order += mayAsk ? "ask" : "end", true; });
  QDialog dialog;
  // Raised before exec, so the signal is handled once the dialog's loop runs: the save happens
  // there and the dialog is rejected.
  std::raise(SIGTERM);
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  order += "returned ";
  // The end comes only after the dialog's caller has gone on, because the caller may still use
  // what ending the program destroys.
  RunLoopUntil([&] { return order.ends_with("end"); }, kPatienceMs);
  EXPECT_EQ(order, "save returned end");
}

// Seen: SIGQUIT, which a terminal sends for Ctrl and backslash, ended the program on the spot and
// lost a typed mail.
TEST(EndRequests, EverySignalToEndSavesFirst) {
  for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    std::string order;
    // Made anew for each signal, so that every round starts with nothing saved or ended.
    const EndRequests requests([&](bool afterSignal) { order += afterSignal ? "save " : "?"; },
                               [&](bool mayAsk) { return order += mayAsk ? "ask" : "end", true; });
    std::raise(number);
    RunLoopUntil([&] { return order.ends_with("end"); }, kPatienceMs);
    EXPECT_EQ(order, "save end") << strsignal(number);
  }
}

TEST(WinIniWatcher, FollowsTheFileThroughAReplacement) {
  const Workspace workspace;
  bool changed = false;
  const WinIniWatcher watcher([&] { changed = true; });
  // Reading the flag also clears it, so the second wait needs a change of its own.
  const auto heard = [&] { return std::exchange(changed, false); };

  PutFile("draft", "[intl]\nsDate=.\n");
  // Puts a different file under the name. A watch on the old file alone would go quiet here, which
  // the write below would reveal.
  FileSystem::Get().Rename("draft", "win.ini");
  EXPECT_TRUE(RunLoopUntil(heard, kPatienceMs));
  PutFile("win.ini", "[intl]\nsDate=-\n");
  EXPECT_TRUE(RunLoopUntil(heard, kPatienceMs));
}

}  // namespace
}  // namespace nuvel
