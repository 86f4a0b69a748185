#pragma once

#include <optional>
#include <string_view>

#include "store/groups/cabinet.h"
#include "toolkit/lists/list_iterator.h"

namespace nuvel {

// One cabinet as rows of the group pane, with the user's place among them.
class CabinetView : public View, public ListIterator {
 public:
  class Owner {
   public:
    virtual ~Owner() = default;

    virtual void RowsChanged(CabinetView& view, ListUpdateHint hint, const UpdateArg& argument) = 0;
    virtual void RowsSelected() = 0;
    virtual void RowEvent(ListEvent kind, const QPoint& point) = 0;
  };

  CabinetView(DocMgr& docMgr, int cabinetNumber, Owner& owner);

  Cabinet& GetCabinet() const { return static_cast<Cabinet&>(*GetDocument()); }
  CabinetItem CurrentItem() const { return GetCabinet().GetItem(Current()); }
  DocId CurrentListId() const { return GetCabinet().ItemDocId(Current()); }

  void GetHeaders(HeaderFetchMode mode) { GetCabinet().GetNewHeaders(mode, GetSelection()); }
  void MarkSelectedRead(bool read);
  // Every selected group gets the opposite of the current one's subscription.
  void ToggleSubscribe();
  // Asks first.
  void DeleteSelected();
  // These answer the row that was found. With `includeCurrent`, the current row counts when the
  // user has come to it since the last search.
  std::optional<int> NextUnread(bool includeCurrent);
  std::optional<int> FindText(bool fromStart, std::string_view text) const;

  int GetCount() const override { return GetCabinet().Count(); }
  void SelectionChanged() override;
  bool Event(ListEvent kind, KeyFlags keys, int row, const QPoint& point) override;
  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

 private:
  std::string DeleteQuestion(const SetN& rows) const;

  Owner& owner_;
  bool movedSinceSearch_ = true;
};

}  // namespace nuvel
