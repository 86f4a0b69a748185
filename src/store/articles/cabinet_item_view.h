#pragma once

#include <string>

#include "store/groups/cabinet.h"

namespace nuvel {

// Follows one group's entry in the cabinet of all groups.
class CabinetItemView : public View {
 public:
  CabinetItemView(DocMgr& docMgr, const DocId& list);

  Cabinet& GetCabinet() const { return static_cast<Cabinet&>(*GetDocument()); }
  // kNoIndex, which the cabinet ignores, for a group that is not in the list.
  int Index() const { return index_; }
  bool IsListed() const { return index_ != kNoIndex; }
  std::string ItemName() const { return GetCabinet().GetItem(index_).name; }

  // Takes the index of a list's key, unless it is out of date.
  void Locate(const DocId& list);
  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

 private:
  int index_ = kNoIndex;
};

}  // namespace nuvel
