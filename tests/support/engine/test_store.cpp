/*
 * Builds a news store on recorders instead of real services, and lists groups in it through the
 * same merge that takes in new groups.
 */
#include "support/engine/test_store.h"

#include "core/settings/settings.h"
#include "core/time/zoned_time.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "store/store_documents.h"

namespace nuvel {

void AddGroups(DocMgr& docMgr, const std::vector<std::string>& names, bool subscribed) {
  // Read before the merge and put back after it, so nothing the merge writes there remains.
  const std::string lastUpdate = GetStringSetting(SettingId::GroupsLastUpdate);
  NewGroupsBuf buffer;
  for (const std::string& name : names) buffer.AddGroup(name, subscribed, 0);
  Progress unseen;
  GroupFileView(docMgr).MergeNewGroups(buffer, ZonedTime::NowGMT(), ExtinctGroupMode::Keep, unseen);
  SetStringSetting(SettingId::GroupsLastUpdate, lastUpdate);
}

DocId GroupListId(DocMgr& docMgr, std::string_view name) {
  const GroupFileView groups(docMgr);
  return groups.ArticleListDocId(groups.GetGroupFile().FindByName(name).value());
}

// The member order matters: the workspace is made before `docMgr`, and `docMgr` is destroyed
// first, while the services and the folder still exist.
TestStore::TestStore() { RegisterStoreDocuments(docMgr, online, editor); }

DocId TestStore::AddGroup(const std::string& name, bool subscribed) {
  AddGroups(docMgr, {name}, subscribed);
  return GroupListId(docMgr, name);
}

}  // namespace nuvel
