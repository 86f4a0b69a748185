// A group's article files, damaged: opening, reading, marking, a merge and a delete either work or
// are refused with the program's own error.

#include "fuzz/fuzz_support.h"
#include "store/articles/article_list_view.h"
#include "store/articles/thread_map.h"

namespace nuvel {
namespace {

void ReadAll(const ArticleList& list) {
  for (int index = 0; index < list.Count(); ++index) {
    list.GetItem(index);
    if (const auto stream = list.OpenBodyStream(index)) stream->Read(stream->Length());
  }
  list.FindText("body", 0);
  list.FindNextUnread(0);
  ThreadMap map;
  list.BuildThreadMap(false, map);
}

void Use(ArticleList& list) {
  ReadAll(list);
  list.MarkAllRead(true);
  list.MarkSetRead(SetN::Of({0, 3}), false);
  FetchMore(list, 30, 5);
  list.DeleteSelected(SetN::Of({1, 2}));
  ReadAll(list);
}

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  FuzzedDataProvider input(data, size);
  UseDamaged(MadeOnce(StoreArticles), IsArticleFile, input, [](FuzzedEngine& engine) {
    const ArticleListView view(engine.docMgr, GroupListId(engine.docMgr, "a.one"));
    Use(view.List());
  });
  return 0;
}
