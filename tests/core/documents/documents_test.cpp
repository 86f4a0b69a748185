/*
 * Checks how views share, hold and leave documents, and how item numbers survive a change of the
 * list they index. The fixture registers a document type without behaviour of its own, so the
 * results come from DocMgr, Document and View. Creating a view opens the document for its id,
 * UpdateViews sends a change to the views, and a ListMapper carries old item numbers to new ones.
 */
#include <gmock/gmock.h>

#include "core/base/xerror.h"
#include "core/documents/doc_mgr.h"
#include "core/documents/list_mapper.h"
#include "core/documents/list_set.h"
#include "support/engine/set_printing.h"

namespace nuvel {
namespace {

struct PlainList : Document {};

struct PlainListEntry : DocIndexEntry {
  PlainListEntry() : DocIndexEntry(DOC_ARTICLELIST) {}
  std::unique_ptr<Document> Create(DocMgr&, const DocId&) override {
    return std::make_unique<PlainList>();
  }
};

struct ReactingView : View {
  ReactingView(DocMgr& docMgr, const DocId& id, std::function<void()> reaction)
      : View(docMgr, id), react(std::move(reaction)) {}
  // Runs a copy, because the reaction may destroy this view and with it the member that holds the
  // running function.
  void Update(ListUpdateHint, int, const UpdateArg&) override { std::function<void()>{react}(); }
  std::function<void()> react;
};

class Documents : public testing::Test {
 protected:
  Documents() { docMgr.Register(std::make_unique<PlainListEntry>()); }

  DocMgr docMgr;
  const DocId one = ListDocId(0, 1, 10);
  const DocId two = ListDocId(0, 2, 20);
};

TEST_F(Documents, ADocumentIsSharedByNameAndLivesAsLongAsItsViews) {
  auto first = std::make_unique<View>(docMgr, one);
  // The third number differs (99, not 10), yet both ids lead to the same document.
  View second(docMgr, ListDocId(0, 1, 99));
  EXPECT_EQ(first->GetDocument(), second.GetDocument());
  first.reset();
  EXPECT_TRUE(docMgr.IsOpen(one));
  second.SetDocId(two);
  EXPECT_FALSE(docMgr.IsOpen(one));

  EXPECT_FALSE(docMgr.Register(std::make_unique<PlainListEntry>()));
  EXPECT_THROW(second.SetDocId(OutBoxDocId()), XError);
  EXPECT_EQ(second.GetDocId(), two);
}

TEST_F(Documents, ReKeyingOntoATakenKeyKeepsBothDocumentsWithTheirViews) {
  const View stays(docMgr, two);
  {
    const View moves(docMgr, one);
    // Two documents now answer to the same id, and closing one must not take away the other's
    // entry.
    moves.GetDocument()->ReKey(one, two);
    EXPECT_EQ(moves.GetDocId(), two);
    EXPECT_FALSE(docMgr.IsOpen(one));
  }
  EXPECT_EQ(View(docMgr, two).GetDocument(), stays.GetDocument());
}

TEST_F(Documents, AViewThatGoesOrComesDuringAnUpdateIsNotCalled) {
  std::string calls;
  std::unique_ptr<ReactingView> a, b, c, late;
  a = std::make_unique<ReactingView>(docMgr, one, [&] {
    calls += 'a';
    b.reset();
    late = std::make_unique<ReactingView>(docMgr, one, [&] { calls += 'l'; });
  });
  b = std::make_unique<ReactingView>(docMgr, one, [&] { calls += 'b'; });
  c = std::make_unique<ReactingView>(docMgr, one, [&] {
    calls += 'c';
    // Here c destroys itself along with the other views, so the document loses its last view
    // inside its own UpdateViews.
    a = nullptr, late = nullptr, c = nullptr;
  });
  a->GetDocument()->UpdateViews(ListUpdateHint::Repaint);
  EXPECT_EQ(calls, "ac");
  EXPECT_FALSE(docMgr.IsOpen(one));
}

TEST_F(Documents, ARangeHoldsOnlyItsOwnListsArticles) {
  const DocIdRange range{ArticleDocId(one, 10, 500, 4), 2};
  EXPECT_TRUE(range.Contains(ArticleDocId(one, 10, 777, 5)));
  EXPECT_FALSE(range.Contains(ArticleDocId(one, 10, 500, 6)));
  EXPECT_FALSE(range.Contains(ArticleDocId(two, 20, 500, 4)));
}

TEST(ListMapper, RemovedItemsMapToTheirSuccessor) {
  const ListMapper mapper = ListMapper::Removal(10, 3, 2);
  EXPECT_EQ(mapper.Map(-1), -1);
  EXPECT_EQ(mapper.Map(10), -1);
  // Items 3 and 4 go, so item 4 maps to old item 5, now number 3; item 9 becomes 9 - 2 = 7.
  EXPECT_EQ(mapper.MapNear(4, 8), 3);
  EXPECT_EQ(mapper.MapNear(9, 8), 7);
  EXPECT_EQ(mapper.MapSet(SetN::Of({2, 3, 7})), SetN::Of({2, 5}));
  EXPECT_EQ(ListMapper::Removal(1, 0, 1).MapNear(0, 0), 0);
  EXPECT_EQ(ListMapper::Insertion(3, 1, 2).MapSet(SetN::Of({0, 1, 2})), SetN::Of({0, 3, 4}));
}

TEST_F(Documents, AWalkNeitherSkipsNorRepeatsWhenTheListIsReordered) {
  ListSet items(docMgr, one, SetN::Of({0, 1, 2, 3}));
  EXPECT_EQ(items.Next(), 0);
  ListMapper mapper(4);
  // Item 0, already visited, moves to 1, and item 1 gets no new place. What remains is old 3 at 0
  // and old 2 at 2.
  mapper.Set(0, 1);
  mapper.Set(2, 2);
  mapper.Set(3, 0);
  items.GetDocument()->UpdateViews(ListUpdateHint::Reindexed, 0, mapper);
  EXPECT_EQ(items.Next(), 0);
  EXPECT_EQ(items.Next(), 2);
  EXPECT_EQ(items.Next(), -1);
}

}  // namespace
}  // namespace nuvel
