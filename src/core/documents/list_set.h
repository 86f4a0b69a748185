#pragma once

#include "core/base/set_n.h"
#include "core/documents/document.h"

namespace nuvel {

// A set of items of one list document that follows its re-indexing, with a cursor to walk it.
class ListSet : public SetN, public View {
 public:
  ListSet(DocMgr& docMgr, const DocId& list, const SetN& items) : SetN(items), View(docMgr, list) {}

  void Rewind();
  // The lowest member that has not been handed out since the last Rewind, or -1. So a re-indexing
  // that reorders the list makes the walk neither skip an item nor repeat one.
  int Next();
  // The members that Next has yet to hand out.
  SetN Remaining() const { return *this - visited_; }

  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

 private:
  SetN visited_;
  int cursor_ = 0;
};

}  // namespace nuvel
