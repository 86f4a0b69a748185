/*
 * Follows one article of a list by its key, whose arg2 is the article's index. Changes of the list
 * arrive in Update, which corrects the key or drops what does not concern the article, then tells
 * the views.
 */
#include "app/browse/article.h"

#include "core/documents/list_mapper.h"
#include "core/files/stream_file.h"

namespace nuvel {
namespace {

// Reads up to and including the first empty line; without one, to the end.
void SkipHeader(IStreamFile& stream) {
  constexpr std::string_view kHeaderEnd = "\r\n\r\n";
  size_t matched = 0;
  for (char c = 0; matched < kHeaderEnd.size() && stream.Read(&c, 1) == 1;) {
    // On a mismatch a "\r" may still begin the sequence: after "\r\n\r", another "\r" sets the
    // count to 1 instead of 0.
    matched = c == kHeaderEnd[matched] ? matched + 1 : c == '\r';
  }
}

}  // namespace

Article::Article(DocMgr& docMgr, const DocId& key)
    : ArticleListView(docMgr, ArticleListDocIdOf(key)), key_(key) {}

TextBuf Article::GetText(bool showHeader) const {
  const std::unique_ptr<IStreamFile> stream = List().OpenBodyStream(Index());
  if (!stream) return {nullptr, 0};
  if (!showHeader) SkipHeader(*stream);
  // The position is past the header if that was skipped, so just the rest counts.
  return {stream.get(), stream->Length() - stream->Position()};
}

void Article::Update(ListUpdateHint hint, int, const UpdateArg& argument) {
  if (hint == ListUpdateHint::Reindexed) {
    // ReKey needs the old key as well, and Index() reads key_, so the mapping comes before the
    // change.
    const DocId oldKey = key_;
    key_ = List().ArticleDocId(argument.mapper->Map(Index()));
    ReKey(oldKey, key_);
  } else if (!argument.Concerns(Index())) {
    return;
  }
  UpdateViews(ListUpdateHint::ItemChanged);
}

std::unique_ptr<Document> ArticleIndexEntry::Create(DocMgr& docMgr, const DocId& id) {
  return std::make_unique<Article>(docMgr, id);
}

}  // namespace nuvel
