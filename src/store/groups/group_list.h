#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/xerror.h"
#include "store/groups/group_rec.h"

namespace nuvel {

// The content of the two files of the group list.
struct GroupList {
  int Count() const { return static_cast<int>(records.size()); }
  // Empty when the record does not point at one whole, well-formed line of `names`.
  std::string_view NameOf(const GroupRec& record) const;
  // Fills in where the name lies. Raises GroupListTooLong.
  void Append(std::string_view name, GroupRec record);

  std::string names;
  std::vector<GroupRec> records;
};

XError GroupListTooLong();

}  // namespace nuvel
