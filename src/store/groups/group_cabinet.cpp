/*
 * Carries out a cabinet's requests on the shared group file. Rows are translated to file indexes
 * on the way in, and search results back to rows on the way out, while the calls that already take
 * file indexes pass straight through. Changes made this way come back as notices through Update.
 */
#include "store/groups/group_cabinet.h"

#include "platform/system/string_resources.h"
#include "store/groups/group_file.h"

namespace nuvel {

GroupCabinet::GroupCabinet(DocMgr& docMgr, OnlineWork& online, int titleId)
    : Cabinet(LoadResString(titleId)), GroupFileView(docMgr), online_(online) {}

CabinetItem GroupCabinet::GetItem(int index) const {
  return GetGroupFile().GetItem(ToFileIndex(index));
}

DocId GroupCabinet::ItemDocId(int index) const { return ArticleListDocId(ToFileIndex(index)); }

std::optional<int> GroupCabinet::FindGroup(std::string_view text, int start) {
  const int index = ToCabinetSet(GetGroupFile().FindMatching(text)).NextMember(start);
  return index >= 0 ? std::optional(index) : std::nullopt;
}

// The file's next unread group may not be in this cabinet, and the search then resumes at the
// first row behind it. With members 2, 5 and 9 and unread groups 3 and 9, a start of 0 leads to 3,
// then to row 1, then to 9, which is row 2. The start grows on each such pass, so the loop ends.
std::optional<int> GroupCabinet::FindNextUnread(int start) {
  while (start < Count()) {
    const std::optional<int> fileIndex = GetGroupFile().NextWithUnread(ToFileIndex(start));
    if (!fileIndex) break;
    const Place place = ToCabinetIndex(*fileIndex);
    if (place.found) return place.index;
    start = place.index;
  }
  return std::nullopt;
}

// The notices can add or remove rows before this returns, so the caller's row numbers may then
// stand for other groups.
void GroupCabinet::Subscribe(const SetN& groups, bool on) {
  GetGroupFile().Subscribe(ToFileSet(groups), on);
}

void GroupCabinet::DeleteGroups(const SetN& groups) {
  GetGroupFile().DeleteGroups(ToFileSet(groups));
}

void GroupCabinet::GetNewHeaders(HeaderFetchMode mode, const SetN& groups) {
  online_.GetNewHeaders(mode, ToFileSet(groups));
}

void GroupCabinet::MarkGroupsRead(const SetN* groups, bool read) {
  // Null has to stay null, since an empty set would mark no group at all.
  const SetN fileGroups = groups ? ToFileSet(*groups) : SetN();
  GetGroupFile().MarkGroupsRead(groups ? &fileGroups : nullptr, read);
}

void GroupCabinet::EditProperties(const SetN& groups) {
  GetGroupFile().EditProperties(ToFileSet(groups));
}

void GroupCabinet::SetUnreadCount(int fileIndex, int count) {
  GetGroupFile().SetUnreadCount(fileIndex, count);
}

void GroupCabinet::SetHasMarked(int fileIndex, bool on) {
  GetGroupFile().SetHasMarked(fileIndex, on);
}

uint32_t GroupCabinet::GetHighestNumber(int fileIndex) const {
  return GetGroupFile().GetHighestNumber(fileIndex);
}

void GroupCabinet::SetHighestNumber(int fileIndex, uint32_t number) {
  GetGroupFile().SetHighestNumber(fileIndex, number);
}

void GroupCabinet::Update(ListUpdateHint hint, int detail, const UpdateArg& argument) {
  FileChanged(hint, detail, argument);
}

AllGroupCabinet::AllGroupCabinet(DocMgr& docMgr, OnlineWork& online)
    : GroupCabinet(docMgr, online, IDS_ALL_GROUPS) {}

int AllGroupCabinet::Count() const { return GetGroupFile().Count(); }

}  // namespace nuvel
