// Fetching from INN, against merely taking the same replies off the socket.

#include <QCoreApplication>
#include <stdexcept>
#include <string_view>

#include "benchmarks/bench.h"
#include "core/base/format.h"
#include "store/articles/article_list_view.h"
#include "support/engine/bare_reader.h"
#include "support/engine/inn_server.h"
#include "support/engine/online_rig.h"

namespace nuvel::bench {
namespace {

constexpr const char* kLargeGroup = "bench.large";
constexpr const char* kSmallGroup = "bench.small";
constexpr int kHeaders = 100'000;
constexpr int kNewHeaders = 100;
constexpr int kBodies = 2000;
constexpr int kRuns = 7;
// If draining the replies takes 2 s, fetching, threading and storing them may take 2.6 s.
constexpr double kFetchLimit = 1.3;

// An empty store that knows the server's groups, and is connected.
struct Reader : OnlineRig {
  explicit Reader(const InnServer& inn) {
    // The settings must name the server before the group list is fetched from it.
    inn.UseInSettings();
    FetchGroupList();
  }

  // Times the fetch alone and checks the list after the clock has stopped. The expected count is
  // the group's whole total, not the number of headers that this fetch adds.
  double SecondsToFetchHeaders(int expectedCount) {
    const double seconds = Seconds([&] { FetchHeaders(kLargeGroup); });
    Require(ArticleListView(docMgr, GroupListId(docMgr, kLargeGroup)).List().Count() ==
            expectedCount);
    return seconds;
  }

  double SecondsToFetchBodies() {
    // The headers come first and untimed, since the bodies are fetched for the articles in the
    // list.
    const DocId list = FetchHeaders(kSmallGroup);
    const double seconds = Seconds([&] { FetchAllBodies(list); });
    // Checks the last article, whose row is one less than the count.
    Require(ArticleListView(docMgr, list).List().HasBody(kBodies - 1));
    return seconds;
  }

  void Require(bool done) const {
    // A message on the desktop counts as a failure even if the expected articles arrived.
    if (!done || !desktop.messages.empty()) throw std::runtime_error("The fetch failed.");
  }
};

double MegabytesToFetchHeaders(const InnServer& inn) {
  Reader reader(inn);
  // Starts after the reader has connected and has its group list, so neither counts as growth.
  const bench::MemoryGrowth memory;
  reader.FetchHeaders(kLargeGroup);
  return memory.Megabytes();
}

double SecondsToDrainHeaders(const InnServer& inn) {
  // Connects before the clock starts, so only the request and its reply are timed.
  BareReader bare(inn.Port(), kLargeGroup);
  return Seconds([&] { bare.Drain(FormatString("XOVER 1-%d", kHeaders)); });
}

double SecondsToDrainBodies(const InnServer& inn) {
  BareReader bare(inn.Port(), kSmallGroup);
  return Seconds([&] {
    for (int number = 1; number <= kBodies; ++number)
      bare.Drain(FormatString("ARTICLE %d", number));
  });
}

// Returns the drain's seconds.
double ReportFetchAgainstDrain(const InnServer& inn, std::string_view what) {
  const double drain = Median(kRuns, [&] { return SecondsToDrainHeaders(inn); });
  ReportFetch(what,
              MedianAndRange(kRuns, [&] { return Reader(inn).SecondsToFetchHeaders(kHeaders); }),
              drain, kHeaders, kFetchLimit);
  return drain;
}

double SecondsToAddHeaders(InnServer& inn) {
  Reader reader(inn);
  reader.FetchHeaders(kLargeGroup);
  int count = kHeaders;
  // One reader serves all the runs, so each fetch has just the 100 new headers to get. Feeding
  // them is untimed, and the expected count grows along: 100,100 in the first run, 100,200 in the
  // second.
  return Median(kRuns, [&] {
    inn.FeedThreads(kLargeGroup, kNewHeaders);
    return reader.SecondsToFetchHeaders(count += kNewHeaders);
  });
}

void Run() {
  int argc = 0;
  const QCoreApplication eventLoop(argc, nullptr);
  InnServer inn({kLargeGroup, kSmallGroup});
  inn.FeedThreads(kLargeGroup, kHeaders);
  inn.FeedThreads(kSmallGroup, kBodies);

  // First, while the process has never been larger than it is now.
  Report("Memory to fetch 100,000 headers, above the idle process", MegabytesToFetchHeaders(inn),
         40, "MB");
  const double drain = ReportFetchAgainstDrain(
      inn, "Fetch, thread and store 100,000 headers, against draining them");
  // The same INN without its look-up of each article answers XOVER several times as fast.
  inn.CheckArticles(false);
  ReportFetchAgainstDrain(inn, "The same from a server that does not look up each article");
  // The drain that the next row is set against was measured with the look-up on, so the look-up
  // has to be on again.
  inn.CheckArticles(true);
  // This has to follow the fetches above: it feeds 700 more articles into the large group, and
  // those fetches expect exactly 100,000.
  ReportRatio("Add 100 headers to those, against that drain", SecondsToAddHeaders(inn), drain, 0.2);
  ReportRatio("Fetch 2,000 small bodies, against a bare request-and-reply loop",
              Median(kRuns, [&] { return Reader(inn).SecondsToFetchBodies(); }),
              Median(kRuns, [&] { return SecondsToDrainBodies(inn); }), 3);
}

const Suite suite("online", Run);

}  // namespace
}  // namespace nuvel::bench
