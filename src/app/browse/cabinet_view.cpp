/*
 * Ties a cabinet to the rows of a list: it applies commands to the selected groups, finds rows for
 * the pane and passes list events and document changes to its owner. Searches only answer a row,
 * and moving there is left to the caller. SelectionChanged also notes that the user has moved,
 * which decides where the next search starts.
 */
#include "app/browse/cabinet_view.h"

#include <utility>

#include "core/base/format.h"
#include "core/documents/list_set.h"
#include "core/settings/settings.h"
#include "platform/system/string_resources.h"

namespace nuvel {

CabinetView::CabinetView(DocMgr& docMgr, int cabinetNumber, Owner& owner)
    : View(docMgr, CabinetDocId(cabinetNumber)), owner_(owner) {}

void CabinetView::MarkSelectedRead(bool read) {
  const SetN rows = GetSelection();
  GetCabinet().MarkGroupsRead(&rows, read);
}

void CabinetView::ToggleSubscribe() {
  GetCabinet().Subscribe(GetSelection(), !CurrentItem().subscribed);
}

// A refresh may end while the question is open. The answer is about the groups that it named.
void CabinetView::DeleteSelected() {
  const ListSet rows(GetDocMgr(), GetDocId(), GetSelection());
  if (!Confirm(SettingId::ConfirmDeleteGroup, DeleteQuestion(rows))) return;
  GetCabinet().DeleteGroups(SetN(rows));
  // Called by hand, so that the owner looks again at which group is current after the deletion.
  SelectionChanged();
}

std::string CabinetView::DeleteQuestion(const SetN& rows) const {
  if (rows.Count() > 1) return FormatResString(IDS_CONFIRM_DELETE_GROUPS, rows.Count());
  return FormatResString(IDS_CONFIRM_DELETE_GROUP, GetCabinet().GetItem(rows.NextMember(0)).name);
}

std::optional<int> CabinetView::NextUnread(bool includeCurrent) {
  // The flag is cleared even when includeCurrent is false, because exchange stands first. With row
  // 4 current, a search after a move starts at 4, and a second one with no move between starts at
  // 5.
  const bool fromCurrent = std::exchange(movedSinceSearch_, false) && includeCurrent;
  return GetCabinet().FindNextUnread(fromCurrent ? Current() : Current() + 1);
}

std::optional<int> CabinetView::FindText(bool fromStart, std::string_view text) const {
  // Starts below the current row, so that repeating a search does not find the same group again.
  return GetCabinet().FindGroup(text, fromStart ? 0 : Current() + 1);
}

void CabinetView::SelectionChanged() {
  movedSinceSearch_ = true;
  owner_.RowsSelected();
}

bool CabinetView::Event(ListEvent kind, KeyFlags, int /*row*/, const QPoint& point) {
  owner_.RowEvent(kind, point);
  return false;
}

void CabinetView::Update(ListUpdateHint hint, int /*detail*/, const UpdateArg& argument) {
  owner_.RowsChanged(*this, hint, argument);
}

}  // namespace nuvel
