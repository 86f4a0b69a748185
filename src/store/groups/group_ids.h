#pragma once

#include <cstdint>

#include "core/base/set_n.h"

namespace nuvel {

class DocMgr;
struct GroupList;

SetN IdsOf(const GroupList& list);

// Knows which group ids have an article store: on disk, as it was when this was made, or open.
class GroupStores {
 public:
  explicit GroupStores(const DocMgr& docMgr);

  bool Has(int id) const;

 private:
  const DocMgr& docMgr_;
  SetN onDisk_;
};

// Hands out the ids of new groups, upward from the largest in the list. It passes over an id whose
// store has outlived a deleted group, so that no group inherits another's articles.
class NewGroupIds {
 public:
  NewGroupIds(const GroupList& list, const DocMgr& docMgr);

  uint32_t Next();

 private:
  SetN listed_;
  GroupStores stores_;
  int last_;
};

}  // namespace nuvel
