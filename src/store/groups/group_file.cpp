#include "store/groups/group_file.h"

#include <algorithm>

#include "core/documents/list_mapper.h"
#include "core/text/string_finder.h"
#include "core/time/zoned_time.h"
#include "platform/system/charset.h"
#include "store/articles/article_list.h"
#include "store/groups/group_list_files.h"

namespace nuvel {
namespace {

// Each notice may cost a view a pass over its rows, so more changes than this are told as one.
constexpr int kMaxSingleNotices = 16;

void ListMembers(const SetN& groups, std::vector<int>& members) {
  members.clear();
  for (const int index : groups) members.push_back(index);
}

}  // namespace

GroupFile::GroupFile(DocMgr& docMgr, GroupPropsEditor& editor)
    : docMgr_(docMgr), editor_(editor), files_(std::make_unique<GroupListFiles>()) {
  ConvertOlderRecords();
}

GroupFile::~GroupFile() = default;

// Each record goes by its own mark, so a conversion that was cut short is simply continued.
void GroupFile::ConvertOlderRecords() {
  const SetN older = GroupsWhere([](const GroupRec& record) { return !record.isCurrentForm; });
  if (older.IsEmpty()) return;
  const int64_t lastRefresh = LastUpdate(false).Local().Fields().SecondsSince1970();
  ChangeRecords(older, [&](GroupRec& record) { record.Convert(lastRefresh); });
}

const GroupList& GroupFile::List() const { return files_->List(); }

int GroupFile::Count() const { return List().Count(); }

GroupRec GroupFile::Record(int index) const {
  return IsValid(index) ? List().records[index] : GroupRec();
}

GroupFile::Item GroupFile::ReadItem(int index) const {
  const GroupRec record = Record(index);
  return {record, List().NameOf(record)};
}

CabinetItem GroupFile::GetItem(int index) const {
  if (!IsValid(index)) return {};
  const auto [record, name] = ReadItem(index);
  return {std::string(name), record.isNew, record.subscribed, record.hasMarked,
          UnreadCountOf(record)};
}

// A full stored count stands for any larger one. The true count is asked of the group's own files
// only for a group that is shown, and only once.
int GroupFile::UnreadCountOf(const GroupRec& record) const {
  if (record.unread < GroupRec::kMaxUnread) return record.unread;
  const auto [known, isNew] = fullCounts_.try_emplace(record.id, GroupRec::kMaxUnread);
  if (isNew) known->second = ArticleList::StoredUnreadCount(record.id).value_or(known->second);
  return known->second;
}

DocId GroupFile::ArticleListDocId(int index) const {
  return IsValid(index) ? ListDocId(0, Record(index).id, index) : EmptyListDocId();
}

void GroupFile::ForEachRecord(const std::function<void(const GroupRec&, int)>& visit) const {
  const GroupList& list = List();
  for (int index = 0; index < list.Count(); ++index) visit(list.records[index], index);
}

// A damaged record is in no set: there is no name to ask a server for.
// Asked of every group at each start, so without the cost of ForEachRecord's calls.
SetN GroupFile::GroupsWhere(bool (*holds)(const GroupRec&)) const {
  const GroupList& list = List();
  SetN groups;
  for (int index = 0; index < list.Count(); ++index) {
    const GroupRec& record = list.records[index];
    if (holds(record) && !list.NameOf(record).empty()) groups.Add(index);
  }
  return groups;
}

SetN GroupFile::SubscribedSet() const {
  return GroupsWhere([](const GroupRec& record) { return record.subscribed; });
}

SetN GroupFile::NewSet() const {
  return GroupsWhere([](const GroupRec& record) { return record.isNew; });
}

void GroupFile::CollectNew(std::vector<int>& members) const { ListMembers(NewSet(), members); }

void GroupFile::CollectSubscribed(std::vector<int>& members) const {
  ListMembers(SubscribedSet(), members);
}

// Not a binary search: a damaged record, or a list sorted by another collation, would mislead one.
std::optional<int> GroupFile::FindByName(std::string_view name) const {
  std::optional<int> found;
  ForEachRecord([&](const GroupRec& record, int index) {
    if (record.nameLength != name.size() || name.empty()) return;
    const std::string_view stored = List().NameOf(record);
    if (stored == name || (!found && EqualIgnoringCase(stored, name))) found = index;
  });
  return found;
}

SetN GroupFile::FindMatching(std::string_view text) {
  if (text == searchText_) return searchMatches_;
  const StringFinder finder(text);
  searchMatches_.Clear();
  ForEachRecord([&](const GroupRec& record, int index) {
    if (finder.Find(List().NameOf(record))) searchMatches_.Add(index);
  });
  searchText_ = text;
  return searchMatches_;
}

const SetN& GroupFile::UnreadSet() {
  if (!unread_) unread_ = GroupsWhere([](const GroupRec& record) { return record.unread != 0; });
  return *unread_;
}

std::optional<int> GroupFile::NextWithUnread(int index) {
  const int next = UnreadSet().NextMember(std::max(index, 0));
  return next >= 0 ? std::optional(next) : std::nullopt;
}

void GroupFile::Subscribe(const SetN& groups, bool on) {
  SetN changed;
  for (const int index : groups) {
    if (IsValid(index) && IsSubscribed(index) != on) changed.Add(index);
  }
  ChangeRecords(changed, [&](GroupRec& record) { record.subscribed = on; });
  if (changed.Count() > kMaxSingleNotices) {
    UpdateViews(ListUpdateHint::Reindexed, 0, ListMapper::Identity(Count()));
  } else {
    for (const int index : changed) UpdateViews(ListUpdateHint::ItemChanged, 0, index);
  }
}

void GroupFile::SetUnreadCount(int index, int count) {
  const auto unread = static_cast<uint16_t>(std::clamp(count, 0, GroupRec::kMaxUnread));
  const bool fullCountChanged = NoteFullCount(index, count);
  if (!ChangeField(index, &GroupRec::unread, unread) && !fullCountChanged) return;
  if (unread_) unread_->Put(index, unread != 0);
  UpdateViews(ListUpdateHint::ItemChanged, 0, index);
}

bool GroupFile::NoteFullCount(int index, int count) {
  if ((fullCounts_.empty() && count < GroupRec::kMaxUnread) || !IsValid(index)) return false;
  const uint32_t id = Record(index).id;
  if (count < GroupRec::kMaxUnread) {
    fullCounts_.erase(id);
    return false;
  }
  const auto known = fullCounts_.find(id);
  if (known != fullCounts_.end() && known->second == count) return false;
  fullCounts_[id] = count;
  return true;
}

void GroupFile::SetHasMarked(int index, bool on) {
  if (!ChangeField(index, &GroupRec::hasMarked, on)) return;
  UpdateViews(ListUpdateHint::ItemChanged, 0, index);
}

void GroupFile::SetHighestNumber(int index, uint32_t number) {
  ChangeField(index, &GroupRec::highestNumber, number);
}

template <typename Field>
bool GroupFile::ChangeField(int index, Field GroupRec::*field, Field value) {
  GroupRec record = Record(index);
  if (!IsValid(index) || record.*field == value) return false;
  record.*field = value;
  files_->Put(index, {&record, 1});
  return true;
}

// In one write, from the first of the groups to the last.
void GroupFile::ChangeRecords(const SetN& groups, const std::function<void(GroupRec&)>& change) {
  if (groups.IsEmpty()) return;
  const int first = groups.NextMember(0);
  const auto all = List().records.begin();
  std::vector<GroupRec> records(all + first, all + groups.LastMember() + 1);
  for (const int index : groups) change(records[index - first]);
  files_->Put(first, records);
}

}  // namespace nuvel
