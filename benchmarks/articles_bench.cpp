/*
 * Times how long a store takes to take in made-up overview lines, and how long it takes to show
 * the first screen of the resulting group. Run measures ordinary threads first, and that time is
 * the baseline of the later rows, so the limits are multiples rather than seconds. The other
 * thread shapes have as many headers as the baseline, so a higher figure there comes from the
 * shape and not from the amount.
 */
#include <string>
#include <vector>

#include "benchmarks/bench.h"
#include "store/articles/article_list_view.h"
#include "store/articles/new_articles_buf.h"
#include "store/articles/thread_map.h"
#include "support/engine/made_up_threads.h"
#include "support/engine/test_store.h"

namespace nuvel::bench {
namespace {

constexpr int kHeaders = 100'000;
constexpr int kRuns = 5;
constexpr int kRowsOnScreen = 60;

using Lines = std::vector<std::string>;

// The lines gather in a buffer and are merged in one go, so the time covers both the reading of
// the lines and the merge.
void TakeIn(DocMgr& docMgr, const DocId& group, const Lines& lines) {
  const ArticleListView view(docMgr, group);
  const auto buffer = view.List().BeginNewArticles(HeaderFetchMode::New, 1, lines.size());
  for (const std::string& line : lines) buffer->AddOverviewLine(line);
  view.List().MergeNewArticles(*buffer, true);
}

// The lines are made before the clock starts, and each run gets a store of its own, so no run
// merges into the articles of an earlier one.
double SecondsToTakeIn(ThreadShape shape, int count) {
  const Lines lines = MadeUpThreads(shape).NextOverviewLines(count);
  return Median(kRuns, [&] {
    TestStore store;
    const DocId group = store.AddGroup("bench.articles");
    return Seconds([&] { TakeIn(store.docMgr, group, lines); });
  });
}

void ShowFirstScreen(DocMgr& docMgr, const DocId& group) {
  const ArticleListView view(docMgr, group);
  ThreadMap rows;
  view.List().BuildThreadMap(true, rows);
  // The loop does not look at how many rows the map has, so the group must show at least 60.
  for (int row = 0; row < kRowsOnScreen; ++row) {
    view.List().GetItem(rows.Get(row).first, rows.Get(row).End());
  }
}

double SecondsToOpen() {
  TestStore store;
  const DocId group = store.AddGroup("bench.articles");
  TakeIn(store.docMgr, group, MadeUpThreads().NextOverviewLines(kHeaders));
  // The store is filled once, outside the clock; each run makes its own view and thread map.
  return MedianSeconds(kRuns, [&] { ShowFirstScreen(store.docMgr, group); });
}

void Run() {
  const double ordinary = SecondsToTakeIn(ThreadShape::Ordinary, kHeaders);
  // Time that grows in step with the headers gives about 4 here, which the limit of 5 lets pass;
  // quadratic growth would give about 16.
  ReportRatio("Take in 400,000 headers, against 100,000",
              SecondsToTakeIn(ThreadShape::Ordinary, 4 * kHeaders), ordinary, 5);
  ReportRatio("Take in 100,000 replies to one parent, against ordinary threads",
              SecondsToTakeIn(ThreadShape::OneParent, kHeaders), ordinary, 2);
  ReportRatio("Take in 100,000 roots of one subject, against ordinary threads",
              SecondsToTakeIn(ThreadShape::OneSubject, kHeaders), ordinary, 2);
  ReportRatio("Take in a chain 100,000 deep, against ordinary threads",
              SecondsToTakeIn(ThreadShape::OneChain, kHeaders), ordinary, 2);
  ReportRatio("Open 100,000 articles and read a screen, against taking them in", SecondsToOpen(),
              ordinary, 0.05);
}

const Suite suite("articles", Run);

}  // namespace
}  // namespace nuvel::bench
