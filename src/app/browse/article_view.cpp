/*
 * Moves a view from article to article in its list. Stepping and the searches for unread articles
 * work out an index, which the private SwitchTo turns into an id for the public one. That one
 * alone changes the document and reports the move.
 */
#include "app/browse/article_view.h"

namespace nuvel {

ArticleView::ArticleView(DocMgr& docMgr, std::function<void()> changed)
    : View(docMgr, EmptyArticleDocId()), changed_(std::move(changed)) {}

bool ArticleView::SwitchTo(const DocId& article) {
  if (article == GetDocId()) return false;
  SetDocId(article);
  changed_();
  return true;
}

bool ArticleView::SwitchTo(std::optional<int> index) {
  return index && SwitchTo(GetArticle().List().ArticleDocId(*index));
}

bool ArticleView::CanStep(bool next) const {
  const Article& article = GetArticle();
  // Of 5 articles, index 4 cannot go forward and index 0 cannot go back.
  return next ? article.Index() < article.List().Count() - 1
              : article.IsValid() && article.Index() > 0;
}

bool ArticleView::Step(bool next) {
  return CanStep(next) && SwitchTo(GetArticle().Index() + (next ? 1 : -1));
}

bool ArticleView::NextUnread() {
  const Article& article = GetArticle();
  return SwitchTo(article.List().FindNextUnread(article.IsValid() ? article.Index() + 1 : 0));
}

bool ArticleView::NextUnreadInThread() {
  const Article& article = GetArticle();
  // Tested first, because after the last article of a thread, index + 1 would be measured against
  // the next thread.
  return !article.List().IsLastInThread(article.Index()) &&
         SwitchTo(FindUnreadInThread(article.List(), article.Index() + 1));
}

void ArticleView::MarkReadIfStored() {
  const Article& article = GetArticle();
  const BodyState state = article.GetState();
  if (state == BodyState::Stored || state == BodyState::Unavailable) {
    article.List().MarkRead(article.Index(), true);
  }
}

std::optional<int> FindUnreadInThread(const ArticleList& list, int start) {
  const std::optional<int> unread = list.FindNextUnread(start);
  // The search may run past the thread. With an end of 7, a hit at 6 counts and one at 7 is
  // dropped.
  return unread && *unread < list.ThreadSize(start).End() ? unread : std::nullopt;
}

}  // namespace nuvel
