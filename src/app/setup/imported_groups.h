#pragma once

#include <string_view>

#include "core/base/progress.h"
#include "store/groups/new_groups_buf.h"

namespace nuvel {

// The group list of another news reader. Its lines may be of any length and end in any way.
struct ImportedGroups {
  static ImportedGroups FromNewsrc(std::string_view newsrc, Progress& progress);
  // From the texts of "news.ini" and "news.grp".
  static ImportedGroups FromTrumpet(std::string_view subscriptions, std::string_view allGroups,
                                    Progress& progress);

  NewGroupsBuf groups;
  int lineCount = 0;  // Of the lines that named a group, be it a repeated one.
};

}  // namespace nuvel
