#include "app/frame/mdi_client.h"

#include <QEvent>

#include "app/browse/browse_win.h"
#include "app/frame/log_win.h"
#include "app/outbox/out_box_win.h"
#include "platform/system/event_loop.h"

namespace nuvel {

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
                        {CM_TILECHILDREN, &NewsReaderMDIClient::tileSubWindows},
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
