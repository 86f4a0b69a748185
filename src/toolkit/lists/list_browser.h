#pragma once

#include <QAbstractScrollArea>
#include <optional>

#include "platform/desktop/command_target.h"
#include "toolkit/lists/list_iterator.h"
#include "toolkit/lists/list_navigator.h"
#include "toolkit/lists/list_painter.h"

namespace nuvel {

class HeaderWin;

// A window on the rows of a ListIterator. It stores nothing for a row and paints only what shows.
// It has no frame of its own, so its x are those of a header above it. Rows wider than the window
// scroll sideways, and the header scrolls along. It takes the focus when it is clicked, and the
// commands Select All and Deselect All.
class ListBrowser : public QAbstractScrollArea, public CommandTarget {
 public:
  // Calls neither the iterator nor the painter yet, and owns neither.
  ListBrowser(QWidget* parent, ListIterator* iterator, ListPainter* painter);

  void SetIterator(ListIterator* iterator);
  // Every change notice of a source's document comes here, also while another source is shown.
  void ListChanged(ListIterator* source, ListUpdateHint hint, const UpdateArg& argument = {});
  // After the fonts have changed.
  void Remeasure();
  // After the columns have moved, since the rows' width follows them.
  void ColumnsChanged();
  // The header's titles keep above their columns when the rows scroll sideways.
  void ScrollAlong(HeaderWin& header);

  // The row becomes current and the only selected one, and is scrolled into view.
  void SetCurrent(int row, bool notify);
  // As the Down or Up key.
  void StepCurrent(bool down);
  // Scrolls until the current row shows, with the settings' margin around it.
  void KeepInView();
  int GetCurrent() const { return iterator_->Current(); }

  // Where the row is or would be in the window.
  QRect RowRect(int row) const;
  // From the rows' own x, which a sideways scroll does not change, as the events give them.
  QPoint ToScreen(const QPoint& point) const;
  // While set, the selection is drawn as if the list had the focus.
  void SetKeepHighlight(bool keep);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // A press on a selected row, which selects only when the button comes up without a drag.
  struct Press {
    int row;
    QRect dragBox;
  };

  int RowHeight() const;
  int VisibleRows() const;
  int PageRows() const;
  std::optional<int> RowAt(const QPoint& point) const;
  int ScrolledX() const;
  QPoint RowsPoint(const QMouseEvent& event) const;
  bool HasRows() const { return iterator_->Count() > 0; }
  ListNavigator Navigator() const;

  // Makes a change to the list's state, and repaints what it changed.
  void Change(bool notify, const std::function<void(ListNavigator&)>& change);
  void RepaintDiff(const ListState& before);
  void Relayout();
  void UpdateScrollBar();
  void UpdateSidewaysBar();

  void Move(ListMove move, KeyFlags keys);
  void SelectInView(int row, KeyFlags keys, bool notify);
  void PressRow(KeyFlags keys, const QPoint& point);
  void SendRightButton(ListEvent kind, const QMouseEvent& event);
  void SelectAll();
  void DeselectAll();

  ListIterator* iterator_;
  ListPainter* painter_;
  mutable std::optional<RowMetrics> metrics_;
  std::optional<Press> press_;
  bool pressConsumed_ = false;
  bool keepHighlight_ = false;
  bool settingScrollBar_ = false;
};

// Keeps the selection highlighted while a question about it has the focus.
class ListBrowserHighlightKeeper {
 public:
  explicit ListBrowserHighlightKeeper(ListBrowser& browser) : browser_(browser) {
    browser_.SetKeepHighlight(true);
  }
  ~ListBrowserHighlightKeeper() { browser_.SetKeepHighlight(false); }
  ListBrowserHighlightKeeper(const ListBrowserHighlightKeeper&) = delete;
  ListBrowserHighlightKeeper& operator=(const ListBrowserHighlightKeeper&) = delete;

 private:
  ListBrowser& browser_;
};

}  // namespace nuvel
