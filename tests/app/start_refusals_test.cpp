#include "app/start_refusals.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>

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

}  // namespace
}  // namespace nuvel
