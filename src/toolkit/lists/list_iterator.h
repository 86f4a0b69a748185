#pragma once

#include "core/base/set_n.h"
#include "core/documents/document.h"

class QPoint;

namespace nuvel {

enum class ListEvent { LeftDown, LeftDoubleClick, RightDown, RightDoubleClick, Enter };

struct KeyFlags {
  bool shift = false;
  bool ctrl = false;
};

// Where the user is in a list.
struct ListState {
  SetN selection = SetN::Of({0});
  int current = 0;
  int anchor = 0;  // From which Shift extends a range.
  int top = 0;     // The first visible row.
};

// The data source of a ListBrowser: it counts the rows and keeps the user's place among them.
class ListIterator {
 public:
  struct Summary {
    bool hasRows = false;
    int selected = 0;
    int lowest = 0;  // -1 when there are rows and none is selected.
  };

  virtual ~ListIterator() = default;

  virtual int GetCount() const = 0;
  // The browser has changed the selection or the current row.
  virtual void SelectionChanged() {}
  // The point is in the list's own coordinates (see ListBrowser::ToScreen). Answering true to
  // LeftDown consumes the press.
  virtual bool Event(ListEvent /*kind*/, KeyFlags /*keys*/, int /*row*/, const QPoint& /*point*/) {
    return false;
  }

  // Row 0 becomes current and selected, and the count will be asked again.
  void Reset();
  // GetCount is asked once, and again at every re-indexing.
  int Count() const;
  // -1 in an empty list.
  int Current() const { return Count() > 0 ? state_.current : -1; }
  // Empty in an empty list.
  SetN GetSelection() const { return Count() > 0 ? state_.selection : SetN(); }
  int SelectedCount() const { return GetSelection().Count(); }
  bool HasSelection() const { return !GetSelection().IsEmpty(); }
  Summary SelectionSummary() const;
  // Follows a re-indexing; other hints change nothing.
  void ListChanged(ListUpdateHint hint, const ListMapper* mapper);

  ListState& State() { return state_; }
  const ListState& State() const { return state_; }

 private:
  static constexpr int kNotAsked = -1;

  ListState state_;
  mutable int count_ = kNotAsked;
};

}  // namespace nuvel
