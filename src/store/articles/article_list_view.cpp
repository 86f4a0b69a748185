#include "store/articles/article_list_view.h"

#include <utility>

namespace nuvel {

ArticleListView::ArticleListView(DocMgr& docMgr, const DocId& list, bool open)
    : View(docMgr, list) {
  List().Locate(list);
  if (open) Open();
}

ArticleListView::~ArticleListView() { CloseList(); }

// The new list is held first: a failure then changes nothing, and a list that is attached again is
// not closed in between.
void ArticleListView::Attach(const DocId& list, bool open) {
  const ArticleListView next(GetDocMgr(), list, open);
  CloseList();
  SetDocId(list);
  if (open) Open();
}

void ArticleListView::Open() {
  if (opened_) return;
  List().Open();
  opened_ = true;
}

void ArticleListView::CloseList() {
  if (std::exchange(opened_, false) && GetDocument()) List().Release();
}

void ArticleListView::Flush() {
  if (GetDocument()) List().Flush();
}

EmptyGroupPolicy ArticleListView::RetrievePolicy() const {
  const GroupProps props = List().GetGroupProps();
  return {List().Count() > 0 ? ViewEmptyAction::Nothing : props.EmptyGroupAction(),
          props.SampleCount()};
}

bool ViewShowsNewsgroup(const View& view) {
  return !IsListDocIdType3(view.GetDocId()) && view.GetDocId().name1 != 0;
}

}  // namespace nuvel
