// The executable itself, as a process.

#include <gmock/gmock.h>

#include <QProcess>
#include <QTest>

#include "core/settings/ini.h"
#include "core/settings/settings.h"
#include "platform/desktop/qt_text.h"
#include "platform/desktop/working_directory.h"
#include "platform/system/file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr int kPatienceMs = 60'000;
// Exit codes on Linux are 0 to 255, so -1 cannot be mistaken for one.
constexpr int kKilled = -1;

// Started in the current directory, with the user's data below it.
class Nuvel : public QProcess {
 public:
  Nuvel() {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("XDG_DATA_HOME", PathToQt(FileSystem::WorkingDirectory() + "/data"));
    setProcessEnvironment(variables);
    setProcessChannelMode(ForwardedChannels);
    start(PathToQt(ProgramDirectory() + "/nuvel"), {});
  }

  // A process that is still running when the time is up gives the same result as one ended by a
  // signal.
  int Result() {
    waitForFinished(kPatienceMs);
    return state() == NotRunning && exitStatus() == NormalExit ? exitCode() : kKilled;
  }
};

// Waits for content, not mere existence, since a file can be seen before its first bytes are
// written.
bool Appears(const std::string& file) {
  return QTest::qWaitFor([&] { return !FileBytes(file).empty(); }, kPatienceMs);
}

TEST(Program, AFirstStartMakesItsDirectoryAndASecondEndsWithOne) {
  const Workspace workspace;
  // Without a settings file in the current directory the program falls back to the one below
  // XDG_DATA_HOME.
  FileSystem::Get().Remove("nuvel.ini");
  Nuvel first;
  ASSERT_TRUE(Appears("data/nuvel/nuvel.ini"));
  EXPECT_THAT(FileBytes("data/nuvel/nuvel.ini"), HasSubstr("ShowMemUsage=0"));

  // The first process is still running in the same directory, which is what makes the second give
  // up.
  EXPECT_EQ(Nuvel().Result(), 1);
  EXPECT_EQ(first.state(), QProcess::Running);
  first.terminate();
  EXPECT_EQ(first.Result(), 0);
}

TEST(Program, StartsAgainAfterAKillAndEndsInOrderOnSigterm) {
  const Workspace workspace;
  SetIntSetting(SettingId::DebuggingFileLog, 1);
  // The new process reads the setting from disk, so it has to be written out first.
  FlushSettings();
  Nuvel killed;
  ASSERT_TRUE(Appears("nuvel.log"));
  killed.kill();
  ASSERT_EQ(killed.Result(), kKilled);
  // Otherwise the killed process's log would satisfy the next wait at once.
  FileSystem::Get().Remove("nuvel.log");

  Nuvel next;
  ASSERT_TRUE(Appears("nuvel.log"));
  next.terminate();
  EXPECT_EQ(next.Result(), 0);
  EXPECT_THAT(FileBytes("nuvel.log"), EndsWith(" STOP\r\n"));
  EXPECT_NE(IniGetString("View", "BrowserPosition", ""), "");
}

}  // namespace
}  // namespace nuvel
