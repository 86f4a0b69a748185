#pragma once

#include <QMdiArea>
#include <QPointer>
#include <utility>
#include <vector>

#include "app/frame/mdi_child.h"
#include "platform/desktop/command_target.h"

namespace nuvel {

// The area of the frame that holds the browse, compose, out-box and log windows.
class NewsReaderMDIClient : public QMdiArea, public CommandTarget {
 public:
  explicit NewsReaderMDIClient(QWidget* parent);

  // Also while the frame is hidden or another program is in front. Null when there is no window.
  MdiChild* ActiveChild() const;
  // In the order of their opening.
  std::vector<MdiChild*> Children() const;

  template <typename Window>
  std::vector<Window*> ChildrenOfType() const {
    std::vector<Window*> windows;
    for (MdiChild* child : Children()) {
      if (auto* window = dynamic_cast<Window*>(child)) windows.push_back(window);
    }
    return windows;
  }

  bool CanCloseChildren();
  void IdleAction();
  void Activate(MdiChild& child);
  // Of the windows that are not closed, the one that was active last.
  void ActivateLatest();
  void Cascade();
  // Side by side, each window wholly inside the area and above the row of minimized windows. While
  // the windows lie as tiled, they are tiled again when the area changes its size.
  void Tile();

 protected:
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  template <typename Window>
  void OpenSingle();
  void TakeWorkspaceColor();
  std::vector<MdiChild*> WindowsToTile() const;
  bool LieAsTiled() const;

  QPointer<MdiChild> active_;
  // Each window as Tile left it.
  std::vector<std::pair<QPointer<MdiChild>, QRect>> tiled_;
};

}  // namespace nuvel
