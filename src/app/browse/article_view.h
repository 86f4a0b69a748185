#pragma once

#include <functional>

#include "app/browse/article.h"

namespace nuvel {

// Holds one article at a time, and moves on through its list. It starts on the empty article.
class ArticleView : public View {
 public:
  // `changed` is called when the article has changed, and when the view has moved to another.
  ArticleView(DocMgr& docMgr, std::function<void()> changed);

  Article& GetArticle() const { return static_cast<Article&>(*GetDocument()); }

  // Each answers whether the view has moved.
  bool SwitchTo(const DocId& article);
  bool Step(bool next);
  bool NextUnread();
  bool NextUnreadInThread();
  bool CanStep(bool next) const;

  // An article that the server no longer has counts as stored.
  void MarkReadIfStored();

  void Update(ListUpdateHint, int, const UpdateArg&) override { changed_(); }

 private:
  bool SwitchTo(std::optional<int> index);

  std::function<void()> changed_;
};

// The first unread article from `start` to the end of its thread.
std::optional<int> FindUnreadInThread(const ArticleList& list, int start);

}  // namespace nuvel
