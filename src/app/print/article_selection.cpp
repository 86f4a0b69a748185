/*
 * Stops at the first article whose body stream opens; an empty selection gives false.
 */
#include "app/print/article_selection.h"

#include "core/files/stream_file.h"

namespace nuvel {

bool ArticleSelection::HasStoredText() const {
  for (const int article : articles_) {
    if (List().OpenBodyStream(article)) return true;
  }
  return false;
}

}  // namespace nuvel
