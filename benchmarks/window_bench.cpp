// Working with a large group in the real window, against draining its headers from INN.

#include <memory>
#include <stdexcept>
#include <string>

#include "app/browse/article_list_pane.h"
#include "benchmarks/bench.h"
#include "benchmarks/offscreen_application.h"
#include "core/base/format.h"
#include "core/settings/settings.h"
#include "store/articles/body_writer.h"
#include "support/app/test_app.h"
#include "support/engine/bare_reader.h"
#include "support/engine/inn_server.h"
#include "support/engine/made_up_groups.h"
#include "support/engine/test_store.h"

namespace nuvel::bench {
namespace {

// The first two of the group list.
constexpr const char* kEmptyGroup = "a.empty";
constexpr const char* kLargeGroup = "a.large";
constexpr int kGroups = 110'000;
constexpr int kArticles = 100'000;
constexpr int kStoredBodies = 10'000;
constexpr int kRuns = 11;
constexpr int kFetchRuns = 5;
constexpr double kShareOfDrain = 1.0 / 20;

void Require(bool holds) {
  if (!holds) throw std::runtime_error("The window did not do what was to be measured.");
}

double SecondsToDrain(const InnServer& inn) {
  BareReader bare(inn.Port(), kLargeGroup);
  return Seconds([&] { bare.Drain(FormatString("XOVER 1-%d", kArticles)); });
}

// Bodies of several blocks each, for every tenth article.
void StoreBodies(ArticleList& list) {
  const int step = kArticles / kStoredBodies;
  for (int index = 0; index < kArticles; index += step) {
    const auto writer = list.BeginBodyWrite(index);
    writer->Write("Subject: a body\r\n\r\n" + std::string(600 + index % 3000, 'b') + "\r\n");
    list.EndBodyWrite(index, writer.get());
  }
}

// Every key lets the window settle, so each time ends with it painted.
double SecondsToSwitch(TestApp& app, const ArticleListWinView& rows) {
  return Median(kRuns, [&] {
    app.Press(Qt::Key_Up);
    Require(rows.Count() == 0);
    return Seconds([&] { app.Press(Qt::Key_Down); });
  });
}

// Returns the seconds that fetching the group's headers takes while its window shows it.
double FillStore(TestApp& app) {
  AddGroups(NewsReaderApp::GetDocMgr(), MadeUpGroupNames(kGroups));
  AddGroups(NewsReaderApp::GetDocMgr(), {kEmptyGroup, kLargeGroup});
  app.Restart();
  app.Press(Qt::Key_Down);
  // Connected first, as the drain is: the clock sees only the fetch.
  Require(app.Command(CM_GETNEWGROUPS) && app.FinishTasks());
  return Seconds([&] { Require(app.Command(CM_GETALLHEADERS) && app.FinishTasks()); });
}

void Run() {
  const OffscreenApplication application;
  InnServer inn({kLargeGroup});
  inn.FeedThreads(kLargeGroup, kArticles);
  const double drain = Median(kRuns, [&] { return SecondsToDrain(inn); });

  // Each fetch goes into a store of its own, as the first one does; the last stays for the rest.
  std::unique_ptr<TestApp> fetched;
  const Spread fetching = MedianAndRange(kFetchRuns, [&] {
    fetched.reset();
    fetched = std::make_unique<TestApp>([&] {
      inn.UseInSettings();
      SetIntSetting(SettingId::ViewInitialView, 0);
    });
    return FillStore(*fetched);
  });
  TestApp& app = *fetched;
  const ArticleListWinView& rows = app.Find<ArticleListPane>()->Rows();
  Require(rows.List().Count() == kArticles);
  ReportFetch("Fetch its 100,000 headers into the open window, against draining them", fetching,
              drain, kArticles, 1.3);

  const double switching = SecondsToSwitch(app, rows);
  Require(rows.List().Count() == kArticles);
  ReportRatio("Switch to a group of 100,000 articles, against their drain", switching, drain,
              kShareOfDrain);
  StoreBodies(rows.List());
  const double switchingWithBodies = SecondsToSwitch(app, rows);
  Require(rows.List().HasBody(kArticles - kArticles / kStoredBodies));
  ReportRatio("The same switch with 10,000 of its bodies stored, against that drain",
              switchingWithBodies, drain, kShareOfDrain);

  app.Command(CM_FOCUSARTICLELIST);
  const auto report = [&](std::string_view what, int command, int undo) {
    const double seconds = Median(kRuns, [&] {
      Require(app.Command(undo));
      return Seconds([&] { Require(app.Command(command)); });
    });
    ReportRatio(what, seconds, drain, kShareOfDrain);
  };
  report("Collapse All Threads in it", CM_COLLAPSEALLTHREADS, CM_EXPANDALLTHREADS);
  report("Expand All Threads in it", CM_EXPANDALLTHREADS, CM_COLLAPSEALLTHREADS);
  report("Select All in it", CM_SELECTALL, CM_DESELECTALL);
  Require(rows.SelectedCount() == kArticles);
  report("Mark All Read in it", CM_MARKALLREAD, CM_MARKALLUNREAD);
  Require(!rows.List().FindNextUnread(0));
}

const Suite suite("window", Run);

}  // namespace
}  // namespace nuvel::bench
