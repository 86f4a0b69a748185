/*
 * Arranges the three panes, two splitter bars and a tab row inside a browse window, and keeps
 * track of the active pane. Layout choice, splitter offsets and zoom state live in info_; whatever
 * changes them calls ApplyLayout, which recomputes every rectangle from scratch. Focus changes
 * from tabs, commands or clicks meet in SetActivePane, which brings active_, the focus proxy and
 * the current tab into line. SetPanes has to supply the panes before anything is laid out.
 */
#include "app/browse/pane_area.h"

#include <QScreen>
#include <QTabBar>
#include <algorithm>

#include "app/browse/browser_layout_dlg.h"
#include "app/browse/margin.h"
#include "app/browse/pane.h"
#include "platform/desktop/accelerators.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

// Both commands focus the same pane. The one for the tab also supplies the tab's label, and only
// the one for the menu gets a check mark.
struct FocusCommands {
  int fromMenu;
  int fromTab;
};

// By PaneKind.
constexpr FocusCommands kFocusCommands[kPlaceCount] = {
    {CM_FOCUSGROUPS, CM_GROUPSTAB},
    {CM_FOCUSARTICLELIST, CM_ARTICLELISTTAB},
    {CM_FOCUSARTICLE, CM_ARTICLETAB},
};

// An element that is not found gives kPlaceCount, which is no valid index, so callers pass only
// elements that are present.
template <typename Element>
int IndexIn(const std::array<Element, kPlaceCount>& elements, Element element) {
  return static_cast<int>(std::find(elements.begin(), elements.end(), element) - elements.begin());
}

}  // namespace

PaneArea::PaneArea(QWidget* parent)
    : PaneHost(parent), info_(LoadDefaultLayout(), ScreenWidth()), tabs_(new QTabBar(this)) {
  for (int splitter = 0; splitter < kSplitterCount; ++splitter) {
    margins_[splitter] =
        new Margin(this, splitter, [this, splitter](int to) { MoveSplitter(splitter, to); });
  }
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  // Arrangement 0 has the order of PaneKind, so a tab's index can be cast to a PaneKind and back,
  // whatever arrangement is on screen.
  for (const PaneKind kind : ArrangementOf(0)) AddTab(kind);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    // SetActivePane also moves the tab, but it stores active_ first. The two are then equal and no
    // second command goes out.
    if (tab != static_cast<int>(active_)) SendCommand(this, kFocusCommands[tab].fromTab);
  });

  SetAccelerators(this, IDA_BROWSE);
  AddCommands(this, {
                        {CM_ZOOMPANE, &PaneArea::ToggleZoom, &PaneArea::ShowZoomState},
                        {CM_NEXTPANE, [](PaneArea& area) { area.FocusNeighbour(1); }},
                        {CM_PREVIOUSPANE, [](PaneArea& area) { area.FocusNeighbour(-1); }},
                        {CM_WINDOWLAYOUT, &PaneArea::CmWindowLayout},
                        {CM_SAVEDEFAULTLAYOUT, &PaneArea::CmSaveDefaultLayout},
                    });
}

// A pane that lost the focus while it is being destroyed would call back here.
PaneArea::~PaneArea() {
  if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void PaneArea::AddTab(PaneKind kind) {
  const FocusCommands& commands = kFocusCommands[static_cast<int>(kind)];
  const auto focus = [kind](PaneArea& area) { area.Focus(kind); };
  const auto check = [kind](PaneArea& area, CommandState& state) {
    state.checked = area.active_ == kind;
  };
  tabs_->addTab(ToQt(LoadResString(commands.fromTab)));
  AddCommands(this, {{commands.fromMenu, focus, check}, {commands.fromTab, focus}});
}

void PaneArea::SetPanes(const std::array<Pane*, kPlaceCount>& panes) {
  // The array is indexed by PaneKind and not by place, since SetActivePane turns a pane's index
  // here into its kind.
  panes_ = panes;
  setFocusProxy(&PaneOf(active_));
  ApplyLayout();
  TellZoom();
}

bool PaneArea::SetActivePane(Pane& pane) {
  // Focus events come back here through the pane's event filter, so a pane that is active already
  // must change nothing.
  if (&pane == &PaneOf(active_)) return false;
  active_ = static_cast<PaneKind>(IndexIn(panes_, &pane));
  setFocusProxy(&pane);
  tabs_->setCurrentIndex(static_cast<int>(active_));
  // While zoomed, only the active pane is visible, so a new one has to be shown and the old one
  // hidden.
  if (IsZoomed()) ApplyLayout();
  return true;
}

// The focus moves before the pane that has it is hidden; otherwise Qt would choose where it goes.
void PaneArea::FocusPane(Pane& pane) {
  // A zoomed window hides its other panes, and a hidden widget can't take the focus, so the pane
  // is shown first.
  pane.show();
  pane.setFocus();
  // Setting the focus normally reports the pane through its filter already. In an inactive window
  // no focus event comes, and this call does the work.
  SetActivePane(pane);
}

void PaneArea::FocusNeighbour(int step) {
  const Arrangement& arrangement = ArrangementOf(info_.arrangement);
  // Neighbours follow the places on screen, not PaneKind. Adding kPlaceCount lets a step back
  // wrap: from place 0, (0 - 1 + 3) % 3 is 2.
  Focus(arrangement[(IndexIn(arrangement, active_) + step + kPlaceCount) % kPlaceCount]);
}

void PaneArea::ToggleZoom() {
  info_.zoomed = !info_.zoomed;
  ApplyLayout();
  TellZoom();
}

void PaneArea::TellZoom() {
  for (Pane* pane : panes_) pane->ZoomChanged(PaneOf(active_), IsZoomed());
}

void PaneArea::resizeEvent(QResizeEvent*) { ApplyLayout(); }

LayoutGeometry PaneArea::Geometry() const {
  return {info_.layout, size(), Margin::kThickness, info_.Offsets()};
}

// The hidden panes of a zoomed window have its size too, so they scroll as they will be seen.
void PaneArea::ApplyLayout() {
  const LayoutGeometry geometry = Geometry();
  // The tab row gets its height even while hidden, because belowTabs is derived from it.
  tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
  tabs_->setVisible(IsZoomed());
  for (Margin* margin : margins_) {
    margin->Place(geometry);
    margin->setVisible(!IsZoomed());
  }
  const QRect belowTabs = rect().adjusted(0, tabs_->height(), 0, 0);
  for (int place = 0; place < kPlaceCount; ++place) {
    const PaneKind kind = ArrangementOf(info_.arrangement)[place];
    PaneOf(kind).setGeometry(IsZoomed() ? belowTabs : geometry.Place(place));
    PaneOf(kind).setVisible(!IsZoomed() || kind == active_);
  }
}

void PaneArea::MoveSplitter(int splitter, int offset) {
  // The offset goes into the slot of the current layout and arrangement; other choices keep their
  // own.
  info_.Offsets()[splitter] = offset;
  ApplyLayout();
}

void PaneArea::CmWindowLayout() {
  int layout = info_.layout;
  int arrangement = info_.arrangement;
  // The dialog works on copies, so leaving it without a choice keeps info_ as it was.
  if (!RunLayoutDialog(this, layout, arrangement)) return;
  if (info_.SetLayout(layout, arrangement)) ApplyLayout();
}

void PaneArea::CmSaveDefaultLayout() {
  const LayoutGeometry geometry = Geometry();
  ActiveLayoutInfo shown = info_;
  // Stored offsets can be negative markers or lie outside the present window, so the ones the
  // geometry settled on are saved. In a window 800 wide, a marker for a 50 percent vertical
  // splitter is saved as 400 pixels, which is 2083 units on a screen 1920 wide. Working on a copy
  // leaves the markers in info_ intact.
  shown.Offsets() = {geometry.Offset(0), geometry.Offset(1)};
  SaveDefaultLayout(shown, ScreenWidth());
}

// This one width scales the offsets of horizontal splitters too, so loading and saving must both
// use it.
int PaneArea::ScreenWidth() const { return screen()->geometry().width(); }

}  // namespace nuvel
