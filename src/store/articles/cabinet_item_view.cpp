/*
 * Keeps the index of one group's cabinet entry right while the list changes. Locate accepts the
 * index inside a DocId if the cabinet has that same DocId there, and Update then maps it at each
 * reindexing.
 */
#include "store/articles/cabinet_item_view.h"

#include "core/documents/list_mapper.h"

namespace nuvel {

CabinetItemView::CabinetItemView(DocMgr& docMgr, const DocId& list)
    : View(docMgr, ListCabinetDocId(list)) {
  Locate(list);
}

void CabinetItemView::Locate(const DocId& list) {
  if (!IsListed() && list.name1 != 0 && GetCabinet().ItemDocId(list.arg1) == list)
    index_ = list.arg1;
}

void CabinetItemView::Update(ListUpdateHint hint, int /*detail*/, const UpdateArg& argument) {
  if (hint != ListUpdateHint::Reindexed) return;
  const int index = argument.mapper->Map(index_);
  index_ = index == ListMapper::kGone ? kNoIndex : index;
}

}  // namespace nuvel
