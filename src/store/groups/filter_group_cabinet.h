#pragma once

#include <vector>

#include "store/groups/group_cabinet.h"

namespace nuvel {

// A cabinet of the groups that meet a condition. It gains and loses rows as they come to meet it or
// cease to.
class FilterGroupCabinet : public GroupCabinet {
 public:
  int Count() const override { return static_cast<int>(members_.size()); }

 protected:
  using GroupCabinet::GroupCabinet;

  virtual bool IsMember(int fileIndex) const = 0;
  virtual void CollectMembers(std::vector<int>& members) const = 0;
  // For the constructor of the final class.
  void Refill() { CollectMembers(members_); }

 private:
  void FileChanged(ListUpdateHint hint, int detail, const UpdateArg& argument) override;
  int ToFileIndex(int index) const override;
  Place ToCabinetIndex(int fileIndex) const override;
  SetN ToFileSet(const SetN& groups) const override;
  SetN ToCabinetSet(const SetN& fileGroups) const override;

  void GroupChanged(int fileIndex, int detail);
  void FileReindexed(const ListMapper& oldToNew);

  // File indexes, ascending.
  std::vector<int> members_;
};

class SubscribedGroupCabinet final : public FilterGroupCabinet {
 public:
  SubscribedGroupCabinet(DocMgr& docMgr, OnlineWork& online);

 private:
  bool IsMember(int fileIndex) const override;
  void CollectMembers(std::vector<int>& members) const override;
};

class NewGroupCabinet final : public FilterGroupCabinet {
 public:
  NewGroupCabinet(DocMgr& docMgr, OnlineWork& online);

 private:
  bool IsMember(int fileIndex) const override;
  void CollectMembers(std::vector<int>& members) const override;
};

}  // namespace nuvel
