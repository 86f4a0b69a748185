/*
 * Joins the two roles of a cabinet: it is a document to the lists that show it and a view of the
 * group file. The shared base does the work and leaves to its subclasses how rows correspond to
 * file indexes and how a notice of the file is passed on. In the cabinet of all groups the two
 * indexes are the same, so it translates nothing and keeps no rows.
 */
#pragma once

#include "store/groups/cabinet.h"
#include "store/groups/group_file_view.h"

namespace nuvel {

// Does a cabinet's work through the group file, translating between the two kinds of index.
class GroupCabinet : public Cabinet, public GroupFileView {
 public:
  CabinetItem GetItem(int index) const override;
  DocId ItemDocId(int index) const override;
  std::optional<int> FindGroup(std::string_view text, int start) override;
  std::optional<int> FindNextUnread(int start) override;

  void Subscribe(const SetN& groups, bool on) override;
  void DeleteGroups(const SetN& groups) override;
  void GetNewHeaders(HeaderFetchMode mode, const SetN& groups) override;
  void MarkGroupsRead(const SetN* groups, bool read) override;
  void EditProperties(const SetN& groups) override;

  void SetUnreadCount(int fileIndex, int count) override;
  void SetHasMarked(int fileIndex, bool on) override;
  uint32_t GetHighestNumber(int fileIndex) const override;
  void SetHighestNumber(int fileIndex, uint32_t number) override;

  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

 protected:
  // When the group is not found and no row lies behind it, the index equals Count().
  struct Place {
    bool found;
    int index;  // Of the group, or else of the first one behind it.
  };

  GroupCabinet(DocMgr& docMgr, OnlineWork& online, int titleId);

  // Called from Update. An implementation that keeps rows must correct them before it tells the
  // views, which may read them at once.
  virtual void FileChanged(ListUpdateHint hint, int detail, const UpdateArg& argument) = 0;
  // An index out of range gives one that is out of range.
  virtual int ToFileIndex(int index) const = 0;
  virtual Place ToCabinetIndex(int fileIndex) const = 0;
  virtual SetN ToFileSet(const SetN& groups) const = 0;
  virtual SetN ToCabinetSet(const SetN& fileGroups) const = 0;

 private:
  // Not owned, so it must outlive the cabinet.
  OnlineWork& online_;
};

class AllGroupCabinet : public GroupCabinet {
 public:
  AllGroupCabinet(DocMgr& docMgr, OnlineWork& online);

  int Count() const override;

 private:
  void FileChanged(ListUpdateHint hint, int detail, const UpdateArg& argument) override {
    UpdateViews(hint, detail, argument);
  }
  int ToFileIndex(int index) const override { return index; }
  // Found even for an index out of range, which is left for the group file to check.
  Place ToCabinetIndex(int fileIndex) const override { return {true, fileIndex}; }
  SetN ToFileSet(const SetN& groups) const override { return groups; }
  SetN ToCabinetSet(const SetN& fileGroups) const override { return fileGroups; }
};

}  // namespace nuvel
