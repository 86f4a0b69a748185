#include "toolkit/lists/list_browser.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "core/settings/settings.h"
#include "toolkit/lists/header_win.h"
#include "toolkit/lists/scroll_lock.h"

namespace nuvel {
namespace {

constexpr std::pair<Qt::Key, ListMove> kMoveKeys[] = {
    {Qt::Key_Up, ListMove::Up},         {Qt::Key_Down, ListMove::Down},
    {Qt::Key_PageUp, ListMove::PageUp}, {Qt::Key_PageDown, ListMove::PageDown},
    {Qt::Key_Home, ListMove::Home},     {Qt::Key_End, ListMove::End},
};

std::optional<ListMove> MoveOf(int key) {
  for (const auto& [moveKey, move] : kMoveKeys) {
    if (moveKey == key) return move;
  }
  return std::nullopt;
}

KeyFlags FlagsOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

}  // namespace

ListBrowser::ListBrowser(QWidget* parent, ListIterator* iterator, ListPainter* painter)
    : QAbstractScrollArea(parent), iterator_(iterator), painter_(painter) {
  setObjectName("ListBrowser");
  setAccessibleName("List");
  setFrameShape(NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  IsScrollLockOn();  // From now on its presses are counted.
  AddCommands(this, {
                        {CM_SELECTALL, &ListBrowser::SelectAll, &ListBrowser::HasRows},
                        {CM_DESELECTALL, &ListBrowser::DeselectAll, &ListBrowser::HasRows},
                    });
}

void ListBrowser::SetIterator(ListIterator* iterator) {
  iterator_ = iterator;
  press_.reset();
  Relayout();
  iterator_->SelectionChanged();
}

void ListBrowser::ListChanged(ListIterator* source, ListUpdateHint hint,
                              const UpdateArg& argument) {
  source->ListChanged(hint, argument.mapper);
  if (source != iterator_) return;
  if (hint == ListUpdateHint::ItemChanged) {
    viewport()->update(RowRect(argument.index));
  } else if (hint == ListUpdateHint::Reindexed) {
    press_.reset();
    Relayout();
    iterator_->SelectionChanged();
  } else if (hint == ListUpdateHint::Repaint) {
    viewport()->update();
  }
}

void ListBrowser::Remeasure() {
  metrics_ = painter_->GetRowHeight();
  Relayout();
}

void ListBrowser::ColumnsChanged() {
  UpdateSidewaysBar();
  viewport()->update();
}

void ListBrowser::ScrollAlong(HeaderWin& header) {
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, &header, &HeaderWin::SetScrolledX);
}

void ListBrowser::SetCurrent(int row, bool notify) {
  if (row >= 0 && row < iterator_->Count()) SelectInView(row, {}, notify);
}

void ListBrowser::StepCurrent(bool down) {
  if (!HasRows()) return;
  Move(down ? ListMove::Down : ListMove::Up, FlagsOf(QGuiApplication::keyboardModifiers()));
}

void ListBrowser::KeepInView() { Change(false, &ListNavigator::KeepInView); }

void ListBrowser::SetKeepHighlight(bool keep) {
  keepHighlight_ = keep;
  viewport()->update();
}

int ListBrowser::RowHeight() const {
  if (!metrics_) metrics_ = painter_->GetRowHeight();
  return metrics_->rowHeight;
}

int ListBrowser::VisibleRows() const {
  return (viewport()->height() + RowHeight() - 1) / RowHeight();
}

int ListBrowser::PageRows() const { return std::max(1, viewport()->height() / RowHeight()); }

QRect ListBrowser::RowRect(int row) const {
  return {0, (row - iterator_->State().top) * RowHeight(), viewport()->width(), RowHeight()};
}

int ListBrowser::ScrolledX() const { return horizontalScrollBar()->value(); }

QPoint ListBrowser::RowsPoint(const QMouseEvent& event) const {
  return event.pos() + QPoint(ScrolledX(), 0);
}

QPoint ListBrowser::ToScreen(const QPoint& point) const {
  return viewport()->mapToGlobal(point - QPoint(ScrolledX(), 0));
}

std::optional<int> ListBrowser::RowAt(const QPoint& point) const {
  const int row = iterator_->State().top + point.y() / RowHeight();
  if (point.y() < 0 || row >= iterator_->Count()) return std::nullopt;
  return row;
}

ListNavigator ListBrowser::Navigator() const {
  return {iterator_->State(), iterator_->Count(), PageRows(),
          GetIntSetting(SettingId::BrowserScrollMargin)};
}

void ListBrowser::Change(bool notify, const std::function<void(ListNavigator&)>& change) {
  const ListState before = iterator_->State();
  ListNavigator navigator = Navigator();
  change(navigator);
  RepaintDiff(before);
  if (notify) iterator_->SelectionChanged();
}

void ListBrowser::RepaintDiff(const ListState& before) {
  const ListState& now = iterator_->State();
  if (now.top != before.top) {
    UpdateScrollBar();
    if (std::abs(now.top - before.top) >= VisibleRows()) return viewport()->update();
    viewport()->scroll(0, (before.top - now.top) * RowHeight());
  }
  QRegion changed;
  for (int row = now.top; row < now.top + VisibleRows(); ++row) {
    if (now.selection.Contains(row) != before.selection.Contains(row) ||
        (row == now.current) != (row == before.current)) {
      changed += RowRect(row);
    }
  }
  viewport()->update(changed);
}

void ListBrowser::Relayout() {
  Navigator().ScrollTo(iterator_->State().top);
  UpdateScrollBar();
  viewport()->update();
}

void ListBrowser::UpdateScrollBar() {
  const QScopedValueRollback setting(settingScrollBar_, true);
  const ListNavigator navigator = Navigator();
  verticalScrollBar()->setRange(0, navigator.MaxTop());
  verticalScrollBar()->setPageStep(navigator.PageStep());
  verticalScrollBar()->setValue(iterator_->State().top);
  UpdateSidewaysBar();
}

// Columns may reach past the window; a list that shows no more than a column needs no bar.
void ListBrowser::UpdateSidewaysBar() {
  QScrollBar& sideways = *horizontalScrollBar();
  const int width = viewport()->width();
  sideways.setRange(0, std::max(0, painter_->RowsWidth() - width));
  sideways.setSingleStep(std::max(1, metrics_ ? metrics_->averageCharWidth : 1));
  sideways.setPageStep(std::max(1, width));
}

void ListBrowser::scrollContentsBy(int dx, int) {
  if (dx != 0) return viewport()->update();
  if (settingScrollBar_) return;
  Change(false, [this](ListNavigator& list) { list.ScrollTo(verticalScrollBar()->value()); });
}

void ListBrowser::resizeEvent(QResizeEvent* event) {
  const int oldHeight = event->oldSize().height();
  const int currentY = RowRect(iterator_->State().current).top();
  const bool wasVisible = oldHeight < 0 || (currentY >= 0 && currentY < oldHeight);
  if (wasVisible && oldHeight != event->size().height()) Navigator().KeepInView();
  Relayout();
}

// The painter draws in the rows' own x, from their left end to the window's right edge.
void ListBrowser::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const ListState state = iterator_->State();
  const bool active = hasFocus() || keepHighlight_;
  const int end = std::min(state.top + VisibleRows(), iterator_->Count());
  QRect below = viewport()->rect();
  below.setTop(RowRect(end).top());
  if (below.isValid()) painter.fillRect(below, palette().base());
  const QPoint scrolled(ScrolledX(), 0);
  painter.translate(-scrolled);
  for (int row = state.top; row < end; ++row) {
    if (!event->region().intersects(RowRect(row))) continue;
    const RowState rowState{row == state.current, state.selection.Contains(row), active};
    const QRect rowRect = RowRect(row).adjusted(0, 0, scrolled.x(), 0);
    painter_->PaintRow(painter, row, rowState, rowRect, event->rect().translated(scrolled));
  }
}

void ListBrowser::focusInEvent(QFocusEvent*) { viewport()->update(); }

void ListBrowser::focusOutEvent(QFocusEvent*) { viewport()->update(); }

void ListBrowser::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const KeyFlags keys = FlagsOf(event->modifiers());
  const int current = GetCurrent();
  if (key == Qt::Key_ScrollLock) return;  // IsScrollLockOn counts it.
  if (const auto move = MoveOf(key)) {
    if (HasRows()) Move(*move, keys);
  } else if (key == Qt::Key_Space) {
    if (HasRows()) SelectInView(current, keys, true);
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (iterator_->GetSelection().Contains(current)) {
      iterator_->Event(ListEvent::Enter, keys, current, {});
    }
  } else {
    event->ignore();
  }
}

void ListBrowser::Move(ListMove move, KeyFlags keys) {
  Change(true, [&](ListNavigator& list) { list.Move(move, keys, IsScrollLockOn()); });
}

void ListBrowser::SelectInView(int row, KeyFlags keys, bool notify) {
  Change(notify, [&](ListNavigator& list) {
    list.Select(row, keys);
    list.KeepInView();
  });
}

void ListBrowser::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressRow(FlagsOf(event->modifiers()), RowsPoint(*event));
  if (event->button() == Qt::RightButton) SendRightButton(ListEvent::RightDown, *event);
}

void ListBrowser::PressRow(KeyFlags keys, const QPoint& point) {
  const std::optional<int> row = RowAt(point);
  press_.reset();
  if (!row) return;
  const bool selectsAtOnce = keys.shift || !iterator_->State().selection.Contains(*row);
  if (selectsAtOnce) Change(true, [&](ListNavigator& list) { list.Select(*row, keys); });
  pressConsumed_ = iterator_->Event(ListEvent::LeftDown, keys, *row, point);
  if (selectsAtOnce || pressConsumed_) return;
  const int side = RowHeight();
  press_ = {*row, QRect(point.x() - side / 2, point.y() - side / 2, side, side)};
}

void ListBrowser::mouseMoveEvent(QMouseEvent* event) {
  if (press_ && !press_->dragBox.contains(RowsPoint(*event))) press_.reset();
}

void ListBrowser::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !press_) return;
  const int row = std::exchange(press_, std::nullopt)->row;
  Change(true, [&](ListNavigator& list) { list.Select(row, FlagsOf(event->modifiers())); });
}

void ListBrowser::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) SendRightButton(ListEvent::RightDoubleClick, *event);
  if (event->button() != Qt::LeftButton) return;
  const KeyFlags keys = FlagsOf(event->modifiers());
  if (pressConsumed_) {
    PressRow(keys, RowsPoint(*event));
  } else if (const std::optional<int> row = RowAt(event->pos())) {
    iterator_->Event(ListEvent::LeftDoubleClick, keys, *row, RowsPoint(*event));
  }
}

void ListBrowser::SendRightButton(ListEvent kind, const QMouseEvent& event) {
  iterator_->Event(kind, FlagsOf(event.modifiers()), GetCurrent(), RowsPoint(event));
}

void ListBrowser::SelectAll() {
  Change(false, [this](ListNavigator&) { iterator_->State().selection.Fill(iterator_->Count()); });
}

void ListBrowser::DeselectAll() { SelectInView(GetCurrent(), {}, true); }

}  // namespace nuvel
