#pragma once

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

 private:
  ArticleListView view_;
  ListSet articles_;
};

}  // namespace nuvel
