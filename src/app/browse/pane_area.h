#pragma once

#include <array>

#include "app/browse/layout_info.h"
#include "app/browse/pane_host.h"
#include "platform/desktop/command_target.h"

class QTabBar;

namespace nuvel {

class Margin;

// Lays three panes out between two splitters, or one of them, zoomed, below a strip of tabs, and
// moves the focus among them. It knows nothing of what they show.
class PaneArea : public PaneHost, public CommandTarget {
 public:
  ~PaneArea() override;

  bool SetActivePane(Pane& pane) override;
  void FocusPane(Pane& pane) override;
  void FocusGroups() override { Focus(PaneKind::Groups); }
  void FocusArticleList() override { Focus(PaneKind::ArticleList); }
  bool IsZoomed() const override { return info_.zoomed; }
  void ToggleZoom() override;

  Pane& PaneOf(PaneKind kind) const { return *panes_[static_cast<int>(kind)]; }
  PaneKind ActiveKind() const { return active_; }

 protected:
  explicit PaneArea(QWidget* parent);

  // By PaneKind. Call once, from the constructor.
  void SetPanes(const std::array<Pane*, kPlaceCount>& panes);

  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddTab(PaneKind kind);

  void Focus(PaneKind kind) { FocusPane(PaneOf(kind)); }
  void FocusNeighbour(int step);
  LayoutGeometry Geometry() const;
  void ApplyLayout();
  void TellZoom();
  void MoveSplitter(int splitter, int offset);
  void CmWindowLayout();
  void CmSaveDefaultLayout();
  void ShowZoomState(CommandState& state) const { state.checked = IsZoomed(); }
  int ScreenWidth() const;

  ActiveLayoutInfo info_;
  std::array<Margin*, kSplitterCount> margins_ = {};
  std::array<Pane*, kPlaceCount> panes_ = {};
  PaneKind active_ = PaneKind::Groups;
  QTabBar* tabs_;
};

}  // namespace nuvel
