// What a header fetch brings into a group that holds articles already. The first byte picks the
// fetch; the lines follow, one a line. In the fetch by header passes, a line that is one form feed
// starts the next pass. However bad the lines, the merge leaves every block in one place, and keeps
// no reference too long to be a message id.

#include "fuzz/fuzz_support.h"
#include "store/articles/article_list_view.h"
#include "store/articles/new_articles_buf.h"
#include "store/articles/overview_line.h"
#include "support/engine/block_audit.h"

namespace nuvel {
namespace {

constexpr uint32_t kServerLast = 60;
constexpr size_t kMaxMessageIdLength = 250;

bool HoldsOnlyIds(std::string_view references) {
  for (std::string_view id = TakeLastReference(references); !id.empty();
       id = TakeLastReference(references)) {
    if (id.size() > kMaxMessageIdLength) return false;
  }
  return true;
}

void AddPasses(NewArticlesBuf& buffer, const std::vector<std::string_view>& lines) {
  using Pass = void (NewArticlesBuf::*)(std::string_view);
  constexpr Pass kPasses[] = {
      &NewArticlesBuf::AddSubjectLine,   &NewArticlesBuf::SetAuthorLine,
      &NewArticlesBuf::SetLinesLine,     &NewArticlesBuf::SetDateLine,
      &NewArticlesBuf::SetMessageIdLine, &NewArticlesBuf::SetReferencesLine};
  size_t pass = 0;
  for (const std::string_view line : lines) {
    if (line == "\f") {
      if (++pass == std::size(kPasses)) break;
      buffer.RewindCursor();
    } else {
      (buffer.*kPasses[pass])(line);
    }
  }
  buffer.Finish();
}

// The choice's bits: 0-1 the mode, 2 whether new articles count as new, 3 the fetch by header
// passes, 4-7 where the server's articles begin.
void Merge(ArticleList& list, int choice, const std::vector<std::string_view>& lines) {
  constexpr HeaderFetchMode kModes[] = {HeaderFetchMode::New, HeaderFetchMode::All,
                                        HeaderFetchMode::Sample, HeaderFetchMode::New};
  const auto buffer = list.BeginNewArticles(kModes[choice & 3], 1 + choice / 16, kServerLast);
  if (choice & 8) {
    AddPasses(*buffer, lines);
  } else {
    for (const std::string_view line : lines) buffer->AddOverviewLine(line);
  }
  list.MergeNewArticles(*buffer, choice & 4);
  for (int index = 0; index < list.Count(); ++index) {
    if (!HoldsOnlyIds(list.GetItem(index).references)) __builtin_trap();
  }
}

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  if (size == 0) return 0;
  const DirectorySnapshot& stored = MadeOnce(StoreArticles);
  FuzzedEngine engine;
  RestoreSnapshot(stored);
  const DocId id = GroupListId(engine.docMgr, "a.one");
  {
    const ArticleListView view(engine.docMgr, id);
    Merge(view.List(), data[0], SplitAt(AsText(data + 1, size - 1), '\n'));
  }
  if (!AuditArticleBlocks(id.name1).IsTidy()) __builtin_trap();
  return 0;
}
