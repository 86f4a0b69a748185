/*
 * Chooses which cabinet document to create by name0 of the id alone; a name that is none of the
 * three gives a null pointer.
 */
#include "store/groups/cabinet.h"

#include "store/groups/filter_group_cabinet.h"

namespace nuvel {

std::unique_ptr<Document> CabinetIndexEntry::Create(DocMgr& docMgr, const DocId& id) {
  if (id.name0 == kAllGroupsCabinet) return std::make_unique<AllGroupCabinet>(docMgr, online_);
  if (id.name0 == kNewGroupsCabinet) return std::make_unique<NewGroupCabinet>(docMgr, online_);
  if (id.name0 != kSubscribedCabinet) return nullptr;
  return std::make_unique<SubscribedGroupCabinet>(docMgr, online_);
}

}  // namespace nuvel
