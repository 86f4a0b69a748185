#include "app/frame/mdi_client.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

#include "app/browse/browse_win.h"
#include "app/frame/log_win.h"
#include "app/outbox/out_box_win.h"
#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

// A grid over the whole area whose cells are about as wide as high, edge to edge. When the windows
// do not fill the last row, the first columns hold one window fewer, each of them taller.
std::vector<QRect> TileCells(const QRect& area, int count) {
  std::vector<QRect> cells;
  if (count <= 0 || area.isEmpty()) return cells;
  const double shape = static_cast<double>(area.width()) / area.height();
  const int columns = std::clamp(static_cast<int>(std::lround(std::sqrt(count * shape))), 1, count);
  const int fullColumns = count % columns == 0 ? columns : count % columns;
  const int rows = (count + columns - 1) / columns;
  const auto edge = [](int start, int length, int index, int parts) {
    return start + length * index / parts;
  };
  for (int column = 0; column < columns; ++column) {
    const int inColumn = column < columns - fullColumns ? rows - 1 : rows;
    const int left = edge(area.left(), area.width(), column, columns);
    const int right = edge(area.left(), area.width(), column + 1, columns);
    for (int row = 0; row < inColumn; ++row) {
      const int top = edge(area.top(), area.height(), row, inColumn);
      const int bottom = edge(area.top(), area.height(), row + 1, inColumn);
      cells.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
  }
  return cells;
}

// Minimized windows in rows along the bottom of the area, left to right; what is left above them is
// the area to tile, so that no tiled window hides one of them or is hidden by it.
QRect LineUpMinimized(const std::vector<MdiChild*>& minimized, const QRect& area) {
  QRect rest = area;
  int left = area.left();
  int rowTop = area.bottom() + 1;
  for (MdiChild* window : minimized) {
    const QSize size = window->size();
    if (left == area.left() || left + size.width() > area.right() + 1) {
      left = area.left();
      rowTop -= size.height();
      rest.setBottom(rowTop - 1);
    }
    window->move(left, rowTop);
    left += size.width();
  }
  return rest;
}

}  // namespace

NewsReaderMDIClient::NewsReaderMDIClient(QWidget* parent) : QMdiArea(parent) {
  TakeWorkspaceColor();
  // Qt reports no window at all while another program or a dialog is in front.
  connect(this, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    if (window) active_ = static_cast<MdiChild*>(window);
    RequestIdle();
  });
  AddCommands(this, {
                        {CM_OPENNEWSGROUPWINDOW, OpenBrowseWin},
                        {CM_OPENOUTBOXWINDOW, &NewsReaderMDIClient::OpenSingle<OutBoxWin>},
                        {CM_OPENLOGWINDOW, &NewsReaderMDIClient::OpenSingle<LogWin>},
                        {CM_CASCADECHILDREN, &NewsReaderMDIClient::Cascade},
                        {CM_TILECHILDREN, &NewsReaderMDIClient::Tile},
                    });
}

MdiChild* NewsReaderMDIClient::ActiveChild() const {
  return active_ && !active_->IsClosed() ? active_.data() : nullptr;
}

std::vector<MdiChild*> NewsReaderMDIClient::Children() const {
  std::vector<MdiChild*> children;
  for (QMdiSubWindow* window : subWindowList()) {
    auto* child = dynamic_cast<MdiChild*>(window);
    if (child && !child->IsClosed()) children.push_back(child);
  }
  return children;
}

// A window that fails to save its state is reported, but does not keep the program from ending.
bool NewsReaderMDIClient::CanCloseChildren() {
  const std::vector<MdiChild*> children = Children();
  for (const QPointer<MdiChild>& child :
       QList<QPointer<MdiChild>>(children.begin(), children.end())) {
    bool agrees = true;
    if (child) RunGuarded([&] { agrees = child->CanClose(); });
    if (!agrees) return false;
  }
  return true;
}

void NewsReaderMDIClient::IdleAction() {
  for (MdiChild* child : Children()) {
    if (child->IdleAction()) RequestIdle();
  }
}

void NewsReaderMDIClient::Activate(MdiChild& child) {
  QWidget* focus = child.focusWidget();
  active_ = &child;
  setActiveSubWindow(&child);
  if (focus) focus->setFocus();
  RequestIdle();
}

void NewsReaderMDIClient::ActivateLatest() {
  MdiChild* latest = nullptr;
  for (QMdiSubWindow* window : subWindowList(ActivationHistoryOrder)) {
    auto* child = static_cast<MdiChild*>(window);
    if (!child->IsClosed()) latest = child;
  }
  if (latest) Activate(*latest);
}

// The active window goes last, so that it ends in front; each window lies above those before it,
// which leaves their title bars in view.
void NewsReaderMDIClient::Cascade() {
  setActivationOrder(ActivationHistoryOrder);
  cascadeSubWindows();
  setActivationOrder(CreationOrder);
  for (QMdiSubWindow* window : subWindowList(ActivationHistoryOrder)) window->raise();
}

// Qt's own tiling widens the area, and with it the frame, to give each window the least size that
// its contents ask for; here every window fits into the area as it is.
void NewsReaderMDIClient::Tile() {
  std::vector<MdiChild*> minimized;
  for (MdiChild* child : Children()) {
    if (child->isVisible() && child->isMinimized()) minimized.push_back(child);
  }
  const std::vector<MdiChild*> windows = WindowsToTile();
  const QRect area = LineUpMinimized(minimized, viewport()->rect());
  const std::vector<QRect> cells = TileCells(area, static_cast<int>(windows.size()));
  tiled_.clear();
  for (std::size_t index = 0; index < cells.size(); ++index) {
    if (windows[index]->isMaximized()) windows[index]->showNormal();
    windows[index]->setGeometry(cells[index]);
    tiled_.emplace_back(windows[index], windows[index]->geometry());
  }
}

std::vector<MdiChild*> NewsReaderMDIClient::WindowsToTile() const {
  std::vector<MdiChild*> windows;
  for (MdiChild* child : Children()) {
    if (child->isVisible() && !child->isMinimized()) windows.push_back(child);
  }
  return windows;
}

// No window was opened, closed, moved or sized since Tile.
bool NewsReaderMDIClient::LieAsTiled() const {
  const std::vector<MdiChild*> windows = WindowsToTile();
  if (tiled_.empty() || windows.size() != tiled_.size()) return false;
  for (std::size_t index = 0; index < windows.size(); ++index) {
    const auto& [window, place] = tiled_[index];
    if (window != windows[index] || window->geometry() != place) return false;
  }
  return true;
}

bool NewsReaderMDIClient::viewportEvent(QEvent* event) {
  const bool tiled = event->type() == QEvent::Resize && LieAsTiled();
  const bool handled = QMdiArea::viewportEvent(event);
  if (tiled) Tile();
  return handled;
}

void NewsReaderMDIClient::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) TakeWorkspaceColor();
  QMdiArea::changeEvent(event);
}

template <typename Window>
void NewsReaderMDIClient::OpenSingle() {
  const std::vector<Window*> open = ChildrenOfType<Window>();
  if (open.empty()) {
    new Window(*this);
  } else {
    open.front()->Activate();
  }
}

void NewsReaderMDIClient::TakeWorkspaceColor() { setBackground(palette().dark()); }

}  // namespace nuvel
