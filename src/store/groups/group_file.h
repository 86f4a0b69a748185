#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/progress.h"
#include "core/base/set_n.h"
#include "core/documents/doc_mgr.h"
#include "store/groups/cabinet_item.h"
#include "store/groups/group_rec.h"
#include "store/groups/new_groups_buf.h"
#include "store/store_services.h"

namespace nuvel {

class GroupListFiles;
class ListSet;
class ZonedTime;
struct GroupList;

// The groups that the server carries, in the order of their names, with the user's subscriptions
// and each group's counters. Getters answer an index out of range as for no group, and setters
// ignore it. A change that cannot be written raises XError.
//
// Views hear ItemChanged for a changed group, and Reindexed when the indexes have changed or when
// many groups have changed at once.
class GroupFile : public Document {
 public:
  struct Item {
    GroupRec record;
    std::string_view name;  // Empty when the files are damaged there.
  };

  GroupFile(DocMgr& docMgr, GroupPropsEditor& editor);
  ~GroupFile() override;

  int Count() const;
  CabinetItem GetItem(int index) const;
  Item ReadItem(int index) const;
  bool IsNew(int index) const { return Record(index).isNew; }
  bool IsSubscribed(int index) const { return Record(index).subscribed; }
  DocId ArticleListDocId(int index) const;
  void ForEachRecord(const std::function<void(const GroupRec&, int index)>& visit) const;

  SetN SubscribedSet() const;
  void CollectNew(std::vector<int>& members) const;
  void CollectSubscribed(std::vector<int>& members) const;
  // These ignore case. Of names that differ only in that, the exact one is found.
  std::optional<int> FindByName(std::string_view name) const;
  SetN FindMatching(std::string_view text);
  // The first group at or after `index` that has unread articles.
  std::optional<int> NextWithUnread(int index);

  void Subscribe(const SetN& groups, bool on);
  void SetUnreadCount(int index, int count);
  void SetHasMarked(int index, bool on);
  uint32_t GetHighestNumber(int index) const { return Record(index).highestNumber; }
  void SetHighestNumber(int index, uint32_t number);

  // Null stands for every group.
  void MarkGroupsRead(const SetN* groups, bool read);
  void RetrieveMarkedBodies();
  std::string SignatureFor(std::string_view groupName) const;
  void EditProperties(const SetN& groups);

  void DeleteGroups(const SetN& groups);
  // 1970-01-01 00:00 GMT when there has been no refresh, and with `ignore`.
  static ZonedTime LastUpdate(bool ignore);
  // Rebuilds the list and returns the number of names that are new to it. While `progress` runs
  // the event loop the list may be used and changed as at any other time.
  int MergeNewGroups(const NewGroupsBuf& names, ZonedTime refreshTime, ExtinctGroupMode mode,
                     Progress& progress);

 private:
  const GroupList& List() const;
  bool IsValid(int index) const { return index >= 0 && index < Count(); }
  GroupRec Record(int index) const;
  SetN GroupsWhere(bool (*holds)(const GroupRec&)) const;
  SetN NewSet() const;
  const SetN& UnreadSet();
  int UnreadCountOf(const GroupRec& record) const;
  // Keeps a count that the record cannot hold, and answers whether it differs from the one kept.
  bool NoteFullCount(int index, int count);
  // False when there was nothing to change.
  template <typename Field>
  bool ChangeField(int index, Field GroupRec::*field, Field value);
  void ChangeRecords(const SetN& groups, const std::function<void(GroupRec&)>& change);
  void ConvertOlderRecords();
  void ClearNewMarks();
  void EditOneGroup(const ListSet& group);
  void EditSeveralGroups(const ListSet& groups);
  void Install(GroupList list, const ListMapper& oldToNew);
  void ClearStores(const SetN& groupIds);

  DocMgr& docMgr_;
  GroupPropsEditor& editor_;
  std::unique_ptr<GroupListFiles> files_;
  std::string searchText_;
  SetN searchMatches_;
  std::optional<SetN> unread_;
  // By group id, the true unread counts of groups whose stored count is full.
  mutable std::unordered_map<uint32_t, int> fullCounts_;
};

class GroupFileIndexEntry : public DocIndexEntry {
 public:
  explicit GroupFileIndexEntry(GroupPropsEditor& editor)
      : DocIndexEntry(DOC_GROUPFILE), editor_(editor) {}

  std::unique_ptr<Document> Create(DocMgr& docMgr, const DocId&) override {
    return std::make_unique<GroupFile>(docMgr, editor_);
  }

 private:
  GroupPropsEditor& editor_;
};

}  // namespace nuvel
