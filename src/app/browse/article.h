#pragma once

#include "core/text/text_buf.h"
#include "store/articles/article_list_view.h"

namespace nuvel {

// The document of one article. It keeps its list open, follows its place in it, and passes every
// change of the article on to its views. One that is not in the list (any more) is not valid.
class Article : public Document, public ArticleListView {
 public:
  Article(DocMgr& docMgr, const DocId& key);

  const DocId& Key() const { return key_; }
  int Index() const { return key_.arg2; }
  bool IsValid() const { return Index() >= 0 && Index() < List().Count(); }
  SetN Selection() const { return IsValid() ? SetN::Of({Index()}) : SetN(); }

  ArticleItem Item() const { return List().GetItem(Index()); }
  BodyState GetState() const { return Item().bodyState; }
  bool HasBody() const { return List().HasBody(Index()); }
  // Each caller gets a text of its own, which is empty when no body is stored.
  TextBuf GetText(bool showHeader) const;

  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

 private:
  DocId key_;
};

class ArticleIndexEntry : public DocIndexEntry {
 public:
  ArticleIndexEntry() : DocIndexEntry(DOC_ARTICLE) {}

  std::unique_ptr<Document> Create(DocMgr& docMgr, const DocId& id) override;
};

}  // namespace nuvel
