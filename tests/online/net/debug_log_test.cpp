/*
 * Checks what the debug log leaves in "nuvel.log" as it is toggled, opened, written and closed,
 * and that a link in the log's place keeps it from opening.
 */
#include "online/net/debug_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/base/xerror.h"
#include "core/settings/settings.h"
#include "support/engine/fake_clock.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

TEST(DebugLog, StartsAnewOrAppendsAndKeepsEachEntryOnItsLine) {
  FakeClock clock;
  const Workspace workspace;
  // The old text is longer than its first replacement, so a log written over it without being cut
  // would keep the old end.
  PutFile("nuvel.log", "an older and much longer log than the one that replaces it\r\n");
  ToggleDebugLog();
  clock.Advance(25);
  WriteDebugLog("a\nb");
  ToggleDebugLog();
  WriteDebugLog("while closed");
  SetIntSetting(SettingId::DebuggingAppendLog, 1);
  OpenDebugLog();
  CloseDebugLog();
  EXPECT_EQ(FileBytes("nuvel.log"),
            "1000000 START\r\n1000025 a b\r\n1000025 STOP\r\n1000025 START\r\n1000025 STOP\r\n");
}

TEST(DebugLog, NeverWritesThroughALink) {
  FakeClock clock;
  const Workspace workspace;
  PutFile("elsewhere", "another file\r\n");
  ASSERT_EQ(symlink("elsewhere", "nuvel.log"), 0);
  // Starting anew would empty the link's target and appending would lengthen it, so both ways of
  // opening have to refuse.
  for (const int append : {0, 1}) {
    SetIntSetting(SettingId::DebuggingAppendLog, append);
    EXPECT_THROW(OpenDebugLog(), XError) << append;
    EXPECT_FALSE(IsDebugLogOpen());
    EXPECT_EQ(FileBytes("elsewhere"), "another file\r\n") << append;
  }
}

}  // namespace
}  // namespace nuvel
