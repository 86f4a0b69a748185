#pragma once

#include <string_view>

#include "core/documents/list_set.h"
#include "store/articles/article_list_view.h"

namespace nuvel {

// Some articles of a list. They stay the same ones, and the list stays open, whatever a fetch does
// while a dialog is shown.
class ArticleSelection {
 public:
  ArticleSelection(const ArticleListView& view, const SetN& articles)
      : view_(view.GetDocMgr(), view.List().GetDocId()),
        articles_(view.GetDocMgr(), view.List().GetDocId(), articles) {}

  const ArticleList& List() const { return view_.List(); }
  const SetN& Articles() const { return articles_; }
  // Whether any of them has text to print or save.
  bool HasStoredText() const;

 private:
  ArticleListView view_;
  ListSet articles_;
};

// With what there is not to do.
inline constexpr std::string_view kNothingRetrieved =
    "Sorry!  None of the selected articles has been retrieved, so there is nothing to %s.";

}  // namespace nuvel
