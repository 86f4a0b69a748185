/*
 * Makes group names and unread articles in bulk, with nothing that varies between runs.
 */
#include "support/engine/made_up_groups.h"

#include <random>

#include "core/base/format.h"
#include "store/articles/article_list_view.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"

namespace nuvel {

std::vector<std::string> MadeUpGroupNames(int count) {
  constexpr const char* kRoots[] = {"alt",  "alt.binaries", "alt.fan", "comp", "de",
                                    "free", "misc",         "rec",     "sci",  "soc.culture"};
  constexpr const char* kWords[] = {"arts",   "books", "cooking", "games",  "history", "lang",
                                    "movies", "music", "os",      "photo",  "radio",   "sport",
                                    "sys",    "test",  "travel",  "Weather"};
  // The seed is the count, so the names for a small count are not simply the first of those for a
  // larger one.
  std::minstd_rand random(count);
  const auto any = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) {
    // Root and topic are drawn in statements of their own because C++ does not fix the order in
    // which arguments are evaluated.
    const char* const root = any(kRoots);
    const char* const topic = any(kWords);
    // The index in hex keeps names distinct when the words repeat: number 26 ends in "-1a".
    names.push_back(FormatWhole("%s.%s.%s-%x", root, topic, any(kWords), i));
  }
  return names;
}

// Numbering starts at 1 in every call, so a second call for a group repeats the subjects.
void AddUnreadArticles(DocMgr& docMgr, std::string_view group, int count) {
  std::vector<StoredArticle> articles(count);
  for (int i = 0; i < count; ++i) articles[i].subject = FormatWhole("Topic %d of %s", i + 1, group);
  StoreArticles(ArticleListView(docMgr, GroupListId(docMgr, group)).List(), articles);
}

}  // namespace nuvel
