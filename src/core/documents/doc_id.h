#pragma once

#include <cstdint>

namespace nuvel {

enum DocKind {
  DOC_NONE = 0,
  DOC_CABINET = 20491,
  DOC_ARTICLELIST = 20495,
  DOC_ARTICLE = 20496,
  DOC_TASKMGR = 20509,
  DOC_GROUPFILE = 20512,
  DOC_OUTBOX = 20515,
};

inline constexpr int32_t kNoIndex = 0x7FFFFFFF;

// The key of a document. The names identify it; the args only travel to its factory.
struct DocId {
  DocKind kind = DOC_NONE;
  int32_t name0 = 0;  // Cabinet number, or list type.
  int32_t name1 = 0;  // Group id.
  int32_t name2 = 0;  // Article number.
  int32_t arg0 = 0;
  int32_t arg1 = 0;  // The group's index in the group file.
  int32_t arg2 = 0;  // The article's position in its list.

  bool operator==(const DocId& other) const {
    return kind == other.kind && name0 == other.name0 && name1 == other.name1 &&
           name2 == other.name2;
  }
};

// `count` consecutive articles of one list, from the article `first` on.
struct DocIdRange {
  DocId first;
  int count = 0;

  bool Contains(const DocId& article) const;
};

// 0 all groups, 1 subscribed, 2 new.
DocId CabinetDocId(int cabinetNumber);
DocId ListCabinetDocId(const DocId& list);
DocId GroupFileDocId();
DocId ListDocId(int listType, uint32_t groupId, int groupIndex);
DocId EmptyListDocId();
DocId ArticleDocId(const DocId& list, int groupIndex, uint32_t articleNumber, int position);
DocId EmptyArticleDocId();
DocId ArticleListDocIdOf(const DocId& article);
DocId TaskMgrDocId();
DocId OutBoxDocId();
bool IsListDocIdType3(const DocId& list);

}  // namespace nuvel
