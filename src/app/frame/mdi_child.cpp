#include "app/frame/mdi_child.h"

#include <QCloseEvent>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

#include "app/frame/mdi_client.h"
#include "app/frame/placement.h"
#include "core/base/strings.h"
#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

constexpr double kShareOfFrame = 0.75;
constexpr int kCascadeSteps = 5;

QRect NextCascadedRect(const NewsReaderMDIClient& client) {
  const int step = client.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int offset = step * static_cast<int>((client.Children().size() - 1) % kCascadeSteps);
  return {QPoint(offset, offset), client.window()->size() * kShareOfFrame};
}

}  // namespace

MdiChild::MdiChild(NewsReaderMDIClient& mdiClient, PictureId icon, MenuId menu)
    : mdiClient_(mdiClient), menu_(menu) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(Picture(icon));
  mdiClient.addSubWindow(this);
  TakeCloseKey();
  connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { Activated(); });
  AddCommands(this, {{CM_CLOSEACTIVECHILD, &MdiChild::CloseWithoutAsking}});
}

// Ctrl+F4 closes the window that has the focus, and its system menu says so. The desktop's own key
// for closing works too; where that is Ctrl+F4 as well, the key is listed once, since Qt ignores a
// key that an action holds twice.
void MdiChild::TakeCloseKey() {
  QAction* close = systemMenu()->actions().last();
  QList<QKeySequence> keys = {QKeySequence(Qt::CTRL | Qt::Key_F4)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
    if (!keys.contains(key)) keys.append(key);
  }
  close->setShortcuts(keys);
  close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(close);
}

void MdiChild::SetCaption(std::string_view caption) {
  caption_ = caption;
  setWindowTitle(PlainTitle(ToQt(OnOneLine(caption))));
}

void MdiChild::Activate() {
  if (isMinimized()) showNormal();
  mdiClient_.Activate(*this);
}

QSize MdiChild::sizeHint() const { return mdiClient_.size() * kShareOfFrame; }

void MdiChild::SetCloseEnabled(bool enabled) {
  closeEnabled_ = enabled;
  systemMenu()->actions().last()->setEnabled(enabled);
}

WindowPlacement MdiChild::Placement() const { return MakePlacement(normalRect_, windowState()); }

// The holder keeps Qt from asking the client, which may be a form, about closing a second time.
void MdiChild::SetClient(QWidget* client) {
  auto* holder = new QWidget(this);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins({});
  layout->addWidget(client);
  holder->setFocusProxy(client);
  setWidget(holder);
}

void MdiChild::Open() {
  const MdiChild* active = mdiClient_.ActiveChild();
  const bool maximize = !active || active->isMaximized();
  Show(NextCascadedRect(mdiClient_), maximize ? Qt::WindowMaximized : Qt::WindowNoState);
}

void MdiChild::Open(const WindowPlacement& placement) {
  const QRect rect = NormalRectOf(placement);
  const bool inView = rect.isValid() && rect.intersects(mdiClient_.window()->rect());
  Show(inView ? rect : NextCascadedRect(mdiClient_), WindowStateOf(placement));
}

void MdiChild::Show(const QRect& normalRect, Qt::WindowStates state) {
  QWidget* client = widget()->layout()->itemAt(0)->widget();
  QWidget* focus = client->focusWidget() ? client->focusWidget() : client;
  normalRect_ = normalRect;
  setGeometry(normalRect);
  setWindowState(state);
  show();
  mdiClient_.Activate(*this);
  focus->setFocus();
}

void MdiChild::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!closed_ && !(closeEnabled_ && CanClose())) return;
  closed_ = true;
  mdiClient_.ActivateLatest();
  QMdiSubWindow::closeEvent(event);
}

void MdiChild::CloseWithoutAsking() {
  closed_ = true;
  close();
}

// Qt hides a window for a moment to maximize or restore it, and would pass the focus on meanwhile.
bool MdiChild::focusNextPrevChild(bool next) {
  return isVisible() && QMdiSubWindow::focusNextPrevChild(next);
}

void MdiChild::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  NoteNormalRect();
}

void MdiChild::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  NoteNormalRect();
}

void MdiChild::NoteNormalRect() {
  if (!isMaximized() && !isMinimized()) normalRect_ = geometry();
}

}  // namespace nuvel
