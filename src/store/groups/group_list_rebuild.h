#pragma once

#include <string_view>
#include <vector>

#include "core/documents/list_mapper.h"
#include "store/groups/group_list.h"
#include "store/store_services.h"

// Works out a new group list from the old one, in memory. Damaged records are left behind.
namespace nuvel {

class DocMgr;
class NewGroupsBuf;

struct RebuiltList {
  explicit RebuiltList(const GroupList& old);

  GroupList list;
  ListMapper oldToNew;
  // Of the groups whose articles are to go with them.
  SetN droppedIds;
  int newNames = 0;
};

RebuiltList WithoutGroups(const GroupList& old, const SetN& groups);

// Merges the names of a refresh into a group list. The sorting, which takes longest, is done by the
// constructor and does not look at the old list.
class GroupListMerger {
 public:
  // `names` must outlive this.
  explicit GroupListMerger(const NewGroupsBuf& names);

  RebuiltList MergeWith(const GroupList& old, ExtinctGroupMode mode, const DocMgr& docMgr) const;

 private:
  static constexpr int kNone = -1;

  struct Entry {
    bool operator<(const Entry& other) const;

    std::string_view name;
    int listedIndex = kNone;
    int oldIndex = kNone;
  };

  std::vector<Entry> JoinedWith(const GroupList& old) const;
  GroupRec NewRecord(const Entry& entry, uint32_t id) const;

  const NewGroupsBuf& names_;
  std::vector<Entry> sorted_;
};

}  // namespace nuvel
