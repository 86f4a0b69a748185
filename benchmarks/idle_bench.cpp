// What the program costs while nobody uses it.

#include <ctime>

#include "benchmarks/bench.h"
#include "platform/desktop/desktop_application.h"
#include "support/app/test_app.h"

namespace nuvel {
namespace {

// Lets the work of starting up die down before the watch begins.
constexpr int kSettlingMs = 500;
constexpr int kWatchedMs = 3000;

void Wait(int milliseconds) {
  // The condition never holds, so the event loop runs for the whole time.
  RunLoopUntil([] { return false; }, milliseconds);
}

void MeasureIdleProgram() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 0;
  const DesktopApplication desktop(argc, nullptr);
  const TestApp app;
  Wait(kSettlingMs);

  // std::clock counts processor time and not elapsed time: 3 ms used in the 3000 ms give 0.1
  // percent, just the limit.
  const std::clock_t before = std::clock();
  Wait(kWatchedMs);
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
  bench::Report("Share of one processor that the idle program uses", 100 * cpuMs / kWatchedMs, 0.1,
                "%");
}

const bench::Suite suite("idle", MeasureIdleProgram);

}  // namespace
}  // namespace nuvel
