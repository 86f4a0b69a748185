/*
 * Builds a new group list beside the old one, which it only reads, and notes where each kept group
 * has moved and which ids go. Removal copies the groups that were not chosen. A merge joins the
 * sorted incoming names with the old ones and walks them in order, adding, keeping or dropping
 * each. Kept and new groups go through GroupList::Append, which works out their name offsets
 * afresh.
 */
#include "store/groups/group_list_rebuild.h"

#include <algorithm>

#include "platform/system/charset.h"
#include "store/articles/article_list.h"
#include "store/groups/group_ids.h"
#include "store/groups/new_groups_buf.h"

namespace nuvel {
namespace {

void Keep(RebuiltList& rebuilt, int oldIndex, std::string_view name, const GroupRec& record) {
  // Must come before Append: the count is then the index that the record is about to get.
  rebuilt.oldToNew.Set(oldIndex, rebuilt.list.Count());
  rebuilt.list.Append(name, record);
}

void Drop(RebuiltList& rebuilt, const GroupRec& record) {
  rebuilt.droppedIds.Add(static_cast<int>(record.id));
}

bool SurvivesUnlisted(const GroupRec& record, ExtinctGroupMode mode) {
  // Keep is tested first, so the article store is consulted in DropEmpty mode alone.
  return mode == ExtinctGroupMode::Keep ||
         (mode == ExtinctGroupMode::DropEmpty && !ArticleList::HasNoArticles(record.id));
}

}  // namespace

RebuiltList::RebuiltList(const GroupList& old) : oldToNew(old.Count()) {
  list.names.reserve(old.names.size());
  list.records.reserve(old.records.size());
}

RebuiltList WithoutGroups(const GroupList& old, const SetN& groups) {
  RebuiltList rebuilt(old);
  for (int index = 0; index < old.Count(); ++index) {
    const GroupRec& record = old.records[index];
    // Tested before the name, so that a chosen group gives up its id even when its name is
    // damaged.
    if (groups.Contains(index)) {
      Drop(rebuilt, record);
    } else if (const std::string_view name = old.NameOf(record); !name.empty()) {
      Keep(rebuilt, index, name, record);
    }
  }
  return rebuilt;
}

bool GroupListMerger::Entry::operator<(const Entry& other) const {
  // Names that differ only in case are ordered by their bytes, so two entries tie only when their
  // names are identical.
  const int order = CompareIgnoringCase(name, other.name);
  return order != 0 ? order < 0 : name < other.name;
}

GroupListMerger::GroupListMerger(const NewGroupsBuf& names) : names_(names) {
  // An overflowed buffer lacks some names, and a merge would take those groups for extinct.
  if (names.HasOverflowed()) throw GroupListTooLong();
  sorted_.reserve(names.Count());
  for (int index = 0; index < names.Count(); ++index) {
    sorted_.push_back({names.Get(index).name, index});
  }
  std::stable_sort(sorted_.begin(), sorted_.end());
}

RebuiltList GroupListMerger::MergeWith(const GroupList& old, ExtinctGroupMode mode,
                                       const DocMgr& docMgr) const {
  RebuiltList rebuilt(old);
  NewGroupIds ids(old, docMgr);
  for (const Entry& entry : JoinedWith(old)) {
    const bool isNewName = entry.oldIndex == kNone;
    GroupRec record = isNewName ? NewRecord(entry, ids.Next()) : old.records[entry.oldIndex];
    // Clears the mark that an earlier merge left on an old group. In a first list nothing is
    // marked, since every name would be.
    record.isNew = isNewName && old.Count() > 0;
    if (isNewName) {
      rebuilt.list.Append(entry.name, record);
      ++rebuilt.newNames;
    } else if (entry.listedIndex != kNone || SurvivesUnlisted(record, mode)) {
      Keep(rebuilt, entry.oldIndex, entry.name, record);
    } else {
      Drop(rebuilt, record);
    }
  }
  return rebuilt;
}

// Every name of either list, in order.
std::vector<GroupListMerger::Entry> GroupListMerger::JoinedWith(const GroupList& old) const {
  std::vector<int> oldIndexOf(names_.Count(), kNone);
  std::vector<Entry> entries;
  for (int index = 0; index < old.Count(); ++index) {
    const std::string_view name = old.NameOf(old.records[index]);
    if (const int listedIndex = names_.Find(name); listedIndex != kNone) {
      // When two old records bear the same listed name the later one is taken, so the name comes
      // out once.
      oldIndexOf[listedIndex] = index;
    } else if (!name.empty()) {
      entries.push_back({name, kNone, index});
    }
  }
  // A list left by an earlier merge is in order already, and the check spares it the sort.
  if (!std::is_sorted(entries.begin(), entries.end())) std::sort(entries.begin(), entries.end());

  // Taken before the listed names are added, as it marks the seam: with 3 unlisted and 5 listed
  // names, the merge joins entries 0 to 2 with 3 to 7, both sorted.
  const auto unlisted = std::ssize(entries);
  entries.reserve(unlisted + sorted_.size());
  for (const Entry& entry : sorted_) {
    entries.push_back({entry.name, entry.listedIndex, oldIndexOf[entry.listedIndex]});
  }
  std::inplace_merge(entries.begin(), entries.begin() + unlisted, entries.end());
  return entries;
}

GroupRec GroupListMerger::NewRecord(const Entry& entry, uint32_t id) const {
  const NewGroupsBuf::GroupName listed = names_.Get(entry.listedIndex);
  return {.highestNumber = listed.highestNumber, .id = id, .subscribed = listed.subscribed};
}

}  // namespace nuvel
