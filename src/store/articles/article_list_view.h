#pragma once

#include "store/articles/article_list.h"
#include "store/groups/group_props.h"

namespace nuvel {

// What to do when a group without articles is viewed.
struct EmptyGroupPolicy {
  ViewEmptyAction action;
  int sampleSize;
};

// Holds an article list, and keeps its files open once it has opened it.
class ArticleListView : public View {
 public:
  explicit ArticleListView(DocMgr& docMgr) : View(docMgr) {}
  ArticleListView(DocMgr& docMgr, const DocId& list, bool open = true);
  ~ArticleListView() override;

  // The view must be attached.
  ArticleList& List() const { return static_cast<ArticleList&>(*GetDocument()); }

  void Attach(const DocId& list, bool open = true);
  void Open();
  void Flush();
  // Nothing, for a list that has articles.
  EmptyGroupPolicy RetrievePolicy() const;

 private:
  void CloseList();

  bool opened_ = false;
};

// For a view of a list or of one of its articles: whether that is the list of a real group.
bool ViewShowsNewsgroup(const View& view);

}  // namespace nuvel
