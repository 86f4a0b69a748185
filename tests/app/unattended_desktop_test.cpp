#include "app/unattended_desktop.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>

#include "platform/system/descriptor.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

// Makes the standard error a pipe that nobody reads any more, as after the terminal was closed.
class StandardErrorWithoutReader {
 public:
  StandardErrorWithoutReader() : saved_(dup(STDERR_FILENO)) {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) return;
    close(ends[0]);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
  }
  ~StandardErrorWithoutReader() {
    dup2(saved_.Get(), STDERR_FILENO);
    std::cerr.clear();
  }
  StandardErrorWithoutReader(const StandardErrorWithoutReader&) = delete;
  StandardErrorWithoutReader& operator=(const StandardErrorWithoutReader&) = delete;

 private:
  Descriptor saved_;
};

// Seen: started with its standard error in a pipe, the program was killed by SIGPIPE at the first
// line it told after a signal, before it had kept the rest.
TEST(UnattendedDesktop, ALineThatTheStandardErrorCannotTakeDoesNotEndTheProcess) {
  const Workspace workspace;
  RecordingDesktop shown;
  const UnattendedDesktop unattended;
  {
    const StandardErrorWithoutReader gone;
    EXPECT_EQ(Desktop::Get().ShowMessage(MB_ICONSTOP, "Nuvel", "Unable to write file"), IDOK);
  }
  EXPECT_TRUE(unattended.SomethingFailed());
  EXPECT_TRUE(shown.messages.empty());
}

}  // namespace
}  // namespace nuvel
