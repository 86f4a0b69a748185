// Takes 100,000 made-up headers into an empty group once, and nothing else: a steady workload for
// counting instructions (valgrind --tool=callgrind build/nuvel_take_in) or taking samples.

#include <string>
#include <vector>

#include "store/articles/article_list_view.h"
#include "store/articles/new_articles_buf.h"
#include "support/engine/made_up_threads.h"
#include "support/engine/test_store.h"

int main() {
  using namespace nuvel;
  constexpr int kHeaders = 100'000;
  const std::vector<std::string> lines = MadeUpThreads().NextOverviewLines(kHeaders);
  TestStore store;
  const ArticleListView view(store.docMgr, store.AddGroup("profile.take-in"));
  const auto buffer = view.List().BeginNewArticles(HeaderFetchMode::New, 1, lines.size());
  for (const std::string& line : lines) buffer->AddOverviewLine(line);
  view.List().MergeNewArticles(*buffer, true);
  return view.List().Count() == kHeaders ? 0 : 1;
}
