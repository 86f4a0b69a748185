#include "support/engine/made_up_groups.h"

#include <random>

#include "core/base/format.h"
#include "store/articles/article_list_view.h"
#include "store/articles/new_articles_buf.h"
#include "support/engine/test_store.h"

namespace nuvel {

std::vector<std::string> MadeUpGroupNames(int count) {
  constexpr const char* kRoots[] = {"alt",  "alt.binaries", "alt.fan", "comp", "de",
                                    "free", "misc",         "rec",     "sci",  "soc.culture"};
  constexpr const char* kWords[] = {"arts",   "books", "cooking", "games",  "history", "lang",
                                    "movies", "music", "os",      "photo",  "radio",   "sport",
                                    "sys",    "test",  "travel",  "Weather"};
  std::minstd_rand random(count);
  const auto any = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) {
    const char* const root = any(kRoots);
    const char* const topic = any(kWords);
    names.push_back(FormatWhole("%s.%s.%s-%x", root, topic, any(kWords), i));
  }
  return names;
}

void AddUnreadArticles(DocMgr& docMgr, std::string_view group, int count) {
  const ArticleListView view(docMgr, GroupListId(docMgr, group));
  const uint32_t first = view.List().GetHighestNumber() + 1;
  const auto buffer = view.List().BeginNewArticles(HeaderFetchMode::New, 1, first + count - 1);
  for (uint32_t number = first; number < first + count; ++number) {
    buffer->AddOverviewLine(
        FormatWhole("%d\tTopic %d of %s\tAnn Author <ann@example.org>\t1 Mar 2026 10:00:00 GMT\t"
                    "<%d@%s>\t\t900\t12",
                    number, number, group, number, group));
  }
  view.List().MergeNewArticles(*buffer, true);
}

}  // namespace nuvel
