#include "app/start_refusals.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/base/strings.h"
#include "platform/system/file_system.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::HasSubstr;

std::string LastLine(const std::string& text) { return text.substr(text.rfind('\n') + 1); }

// Seen: the box named a folder of Cyrillic letters with "???", and its command, in double quotes,
// left "$HOME" to the shell; a name holding "$(...)" would have been run. The command is copied
// from the box and run as it stands.
TEST(StartRefusals, TheBoxNamesThePathAsItIsAndItsCommandMendsIt) {
  const Workspace workspace;
  const std::string directory =
      workspace.Path() + "/$HOME-\xD0\x9F\xD1\x80\xD0\xB8 $(touch ran)`touch ran`'x";
  ASSERT_EQ(mkdir(directory.c_str(), 0777), 0);
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  const std::string lockFile = directory + "/nuvel.lock";
  ASSERT_EQ(mkdir(lockFile.c_str(), 0700), 0);
  const struct {
    std::function<void()> refuse;
    std::string named;
  } cases[] = {
      {[&] { RefuseLock(LockProblem::Folder, directory); }, lockFile},
      {[&] { RefuseWorkingDirectory(DirectoryEntry::WritableByOthers, directory); }, directory},
  };
  for (const auto& each : cases) {
    RecordingDesktop desktop;
    each.refuse();
    ASSERT_EQ(desktop.messages.size(), 1u);
    const std::string& text = desktop.messages[0].text;
    EXPECT_THAT(text, HasSubstr("\"" + each.named + "\""));
    EXPECT_EQ(std::system(LastLine(text).c_str()), 0) << LastLine(text);
  }
  EXPECT_EQ(FileSystem::Status(lockFile).kind, FileKind::Missing);
  EXPECT_EQ(FileSystem::Status(directory).permissions, 0755);
  EXPECT_EQ(FileSystem::Status("ran").kind, FileKind::Missing);
}

// Seen: with another user's lock file in one's own directory that one may not write to, the box
// said "rm -f", which its owner could not run. The owner of the directory runs the command.
TEST(StartRefusals, TheLockFilesCommandMendsItInADirectoryThatMayNotBeWritten) {
  constexpr uid_t kNobody = 65534;
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can act as another user";
  const Workspace workspace;
  ASSERT_EQ(chmod(workspace.Path().c_str(), 0755), 0);
  const std::string directory = workspace.Path() + "/mine";
  const std::string lockFile = directory + "/nuvel.lock";
  ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
  PutFile(lockFile, "");
  ASSERT_EQ(chmod(lockFile.c_str(), 0600), 0);
  ASSERT_EQ(chown(directory.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chmod(directory.c_str(), 0500), 0);
  RecordingDesktop desktop;
  RefuseLock(LockProblem::NotOpened, directory);
  ASSERT_EQ(desktop.messages.size(), 1u);
  const std::string command = LastLine(desktop.messages[0].text);
  const std::string asOwner =
      "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c " + ShellQuoted(command);
  EXPECT_EQ(std::system(asOwner.c_str()), 0) << command;
  EXPECT_EQ(FileSystem::Status(lockFile).kind, FileKind::Missing) << command;
}

}  // namespace
}  // namespace nuvel
