// What a large store adds to the start of the program.

#include "benchmarks/bench.h"
#include "platform/desktop/desktop_application.h"
#include "support/app/test_app.h"
#include "support/engine/made_up_groups.h"
#include "support/engine/test_store.h"

namespace nuvel::bench {
namespace {

constexpr int kGroups = 110'000;
constexpr int kArticles = 100'000;
constexpr int kRuns = 15;

// Until the first window is painted. Loading the program and its libraries, which costs the same
// with every store, is left out.
double StartSeconds(TestApp& app) {
  return Median(kRuns, [&] {
    app.Exit();
    return Seconds([&] { app.Restart(); });
  });
}

void Run() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "default.warning=false");  // One for every window without a screen.
  int argc = 0;
  const DesktopApplication desktop(argc, nullptr);
  TestApp app;
  const double empty = StartSeconds(app);

  AddGroups(NewsReaderApp::GetDocMgr(), MadeUpGroupNames(kGroups));
  AddGroups(NewsReaderApp::GetDocMgr(), {"large.group"}, /*subscribed=*/true);
  AddUnreadArticles(NewsReaderApp::GetDocMgr(), "large.group", kArticles);
  ReportRatio("Start with 110,000 groups, into one of 100,000 articles", StartSeconds(app), empty,
              1.5);
}

const Suite suite("start-up", Run);

}  // namespace
}  // namespace nuvel::bench
