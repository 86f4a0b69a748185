/*
 * Shows part of the group list through a sorted vector of file indexes, in which a position is a
 * row of the cabinet. Translation in both directions reads this vector, so it is brought up to
 * date before the views are told of a change. Notices of the group file arrive in FileChanged and
 * leave for the cabinet's own views in row numbers.
 */
#include "store/groups/filter_group_cabinet.h"

#include <algorithm>

#include "core/documents/list_mapper.h"
#include "platform/system/string_resources.h"
#include "store/groups/group_file.h"

namespace nuvel {

int FilterGroupCabinet::ToFileIndex(int index) const {
  return index >= 0 && index < Count() ? members_[index] : kNoIndex;
}

GroupCabinet::Place FilterGroupCabinet::ToCabinetIndex(int fileIndex) const {
  // With members 2, 5 and 9, file index 5 gives row 1 as found, 6 gives row 2 as not found, and 12
  // gives 3, which equals Count().
  const auto member = std::lower_bound(members_.begin(), members_.end(), fileIndex);
  return {member != members_.end() && *member == fileIndex,
          static_cast<int>(member - members_.begin())};
}

SetN FilterGroupCabinet::ToFileSet(const SetN& groups) const {
  SetN fileGroups;
  for (const int index : groups) {
    if (index < Count()) fileGroups.Add(members_[index]);
  }
  return fileGroups;
}

SetN FilterGroupCabinet::ToCabinetSet(const SetN& fileGroups) const {
  SetN groups;
  for (int index = 0; index < Count(); ++index) {
    if (fileGroups.Contains(members_[index])) groups.Add(index);
  }
  return groups;
}

void FilterGroupCabinet::FileChanged(ListUpdateHint hint, int detail, const UpdateArg& argument) {
  if (hint == ListUpdateHint::ItemChanged) {
    GroupChanged(argument.index, detail);
  } else if (hint == ListUpdateHint::Reindexed) {
    FileReindexed(*argument.mapper);
  } else {
    UpdateViews(hint, detail, argument);
  }
}

void FilterGroupCabinet::GroupChanged(int fileIndex, int detail) {
  const int oldCount = Count();
  const Place place = ToCabinetIndex(fileIndex);
  const bool belongs = IsMember(fileIndex);
  if (place.found && belongs) {
    UpdateViews(ListUpdateHint::ItemChanged, detail, place.index);
  } else if (place.found) {
    members_.erase(members_.begin() + place.index);
    UpdateViews(ListUpdateHint::Reindexed, 0, ListMapper::Removal(oldCount, place.index, 1));
  } else if (belongs) {
    // The place keeps the order ascending: with members 2, 5 and 9, group 6 goes in at row 2 and
    // the row of 9 moves from 2 to 3.
    members_.insert(members_.begin() + place.index, fileIndex);
    UpdateViews(ListUpdateHint::Reindexed, 0, ListMapper::Insertion(oldCount, place.index, 1));
  }
}

// The mapper can be an identity, sent when many groups change at once, so rows may come and go
// though no file index moves. The old members are copied first because Refill overwrites them.
void FilterGroupCabinet::FileReindexed(const ListMapper& oldToNew) {
  const std::vector<int> oldMembers = members_;
  ListMapper rows(Count());
  Refill();
  for (int row = 0; row < rows.Count(); ++row) {
    const Place place = ToCabinetIndex(oldToNew.Map(oldMembers[row]));
    if (place.found) rows.Set(row, place.index);
  }
  UpdateViews(ListUpdateHint::Reindexed, 0, rows);
}

SubscribedGroupCabinet::SubscribedGroupCabinet(DocMgr& docMgr, OnlineWork& online)
    : FilterGroupCabinet(docMgr, online, IDS_SUBSCRIBED_GROUPS) {
  // The base constructor could not do this, as its call of CollectMembers would not reach this
  // class.
  Refill();
}

bool SubscribedGroupCabinet::IsMember(int fileIndex) const {
  return GetGroupFile().IsSubscribed(fileIndex);
}

void SubscribedGroupCabinet::CollectMembers(std::vector<int>& members) const {
  GetGroupFile().CollectSubscribed(members);
}

NewGroupCabinet::NewGroupCabinet(DocMgr& docMgr, OnlineWork& online)
    : FilterGroupCabinet(docMgr, online, IDS_NEW_GROUPS) {
  Refill();
}

bool NewGroupCabinet::IsMember(int fileIndex) const { return GetGroupFile().IsNew(fileIndex); }

// The group file clears the vector first, so a refill replaces the old rows.
void NewGroupCabinet::CollectMembers(std::vector<int>& members) const {
  GetGroupFile().CollectNew(members);
}

}  // namespace nuvel
