/*
 * Builds the keys of documents and derives one key from another. Names decide equality, while args
 * are carried along, so keys that differ only in index or position are equal.
 */
#include "core/documents/doc_id.h"

namespace nuvel {
namespace {

constexpr int32_t kNameOfListType1 = 3;

}  // namespace

bool DocIdRange::Contains(const DocId& article) const {
  // With first.arg2 10 and count 3, positions 10 to 12 are inside. The sum is taken in 64 bits
  // because a position of kNoIndex plus a count would overflow an int.
  return ArticleListDocIdOf(first) == ArticleListDocIdOf(article) && article.arg2 >= first.arg2 &&
         article.arg2 < int64_t{first.arg2} + count;
}

DocId CabinetDocId(int cabinetNumber) {
  return {.kind = DOC_CABINET, .name0 = cabinetNumber, .name1 = kNoIndex};
}

DocId ListCabinetDocId(const DocId& list) { return {.kind = DOC_CABINET, .name0 = list.name0}; }

DocId GroupFileDocId() { return {.kind = DOC_GROUPFILE}; }

DocId ListDocId(int listType, uint32_t groupId, int groupIndex) {
  // Type 1 is stored as 3 and every other type as 0. Group ids above 0x7FFFFFFF turn negative
  // here; a cast back to uint32_t restores them.
  return {.kind = DOC_ARTICLELIST,
          .name0 = listType == 1 ? kNameOfListType1 : 0,
          .name1 = static_cast<int32_t>(groupId),
          .arg1 = groupIndex};
}

DocId EmptyListDocId() { return ListDocId(0, 0, kNoIndex); }

DocId ArticleDocId(const DocId& list, int groupIndex, uint32_t articleNumber, int position) {
  return {.kind = DOC_ARTICLE,
          .name0 = list.name0,
          .name1 = list.name1,
          .name2 = static_cast<int32_t>(articleNumber),
          .arg1 = groupIndex,
          .arg2 = position};
}

DocId EmptyArticleDocId() { return ArticleDocId(EmptyListDocId(), kNoIndex, 0, kNoIndex); }

// Leaves out article number and position, so the result equals the key of the list the article was
// made from.
DocId ArticleListDocIdOf(const DocId& article) {
  return {.kind = DOC_ARTICLELIST,
          .name0 = article.name0,
          .name1 = article.name1,
          .arg1 = article.arg1};
}

DocId TaskMgrDocId() { return {.kind = DOC_TASKMGR}; }

DocId OutBoxDocId() { return {.kind = DOC_OUTBOX}; }

bool IsListDocIdType3(const DocId& list) { return list.name0 == kNameOfListType1; }

}  // namespace nuvel
