#pragma once

#include <span>

#include "core/files/file.h"
#include "store/groups/group_list.h"

namespace nuvel {

// "groups.dat" and "groups.idx", and their content in memory. Every change is written through; one
// that raises leaves the list in memory as it was.
//
// A new list is written to two temporary files, which are then rotated into place: names first,
// index second. The rename that puts the names in place decides. Opening undoes a rotation that
// stopped before it, and finishes one that stopped after it.
class GroupListFiles {
 public:
  GroupListFiles();

  const GroupList& List() const { return list_; }
  // Replaces the records from `first` on, in place.
  void Put(int first, std::span<const GroupRec> records);

  // From here on the new list is the list, whatever happens. Follow with FinishRotation.
  void Replace(GroupList list);
  void FinishRotation();

 private:
  void Load();

  GroupList list_;
  File index_;
};

}  // namespace nuvel
