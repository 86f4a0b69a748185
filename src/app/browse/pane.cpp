/*
 * Gives the panes their common frame, focus handling, zoom button and Find commands. SetChildren
 * must run before focus or zoom changes arrive, because the header and the button don't exist for
 * the pane until then. From there an event filter on the main child reports focus to the host and
 * marks the header. Find and Find Next both end in Search, which hands the text to the derived
 * pane's DoFind.
 */
#include "app/browse/pane.h"

#include <QFocusEvent>
#include <QGridLayout>

#include "app/browse/min_max_win.h"
#include "core/base/message_box.h"
#include "platform/desktop/accelerators.h"
#include "platform/system/string_resources.h"
#include "store/groups/group_props.h"
#include "toolkit/dialogs/find_dlg.h"
#include "toolkit/lists/header_win.h"

namespace nuvel {
namespace {

// Connects the general Find dialog to a pane: each search it asks for goes to Pane::Search, which
// also remembers the text for Find Next.
class PaneFindDlg : public FindDlg {
 public:
  PaneFindDlg(Pane& pane, const Pane::FindStrings& strings, std::string_view lastText)
      : FindDlg(&pane, LoadResString(strings.captionId), lastText, strings.textLimit),
        pane_(pane) {}

 private:
  bool Search(bool fromStart, const std::string& text) override {
    return pane_.Search(fromStart, text);
  }

  Pane& pane_;
};

// The commands share one function body; the template argument carries the mode, so each table
// entry can name a plain function that takes only the pane.
template <HeaderFetchMode kMode>
void GetHeadersIn(Pane& pane) {
  pane.CmGetHeaders(kMode);
}

}  // namespace

Pane::Pane(PaneHost& host, const char* name) : QFrame(&host), host_(host) {
  setObjectName(name);
  setFrameShape(StyledPanel);
  SetAccelerators(this, IDA_PANE);
  using enum HeaderFetchMode;
  AddCommands(this, {
                        {CM_GETNEWHEADERSSELECTED, &GetHeadersIn<New>, &Pane::CanGetHeaders},
                        {CM_CATCHUPGROUPS, &GetHeadersIn<CatchUp>, &Pane::CanGetHeaders},
                        {CM_SAMPLEHEADERS, &GetHeadersIn<Sample>, &Pane::EnableSampleHeaders},
                        {CM_GETALLHEADERS, &GetHeadersIn<All>, &Pane::CanGetHeaders},
                        {CM_ZOOMPANE, &Pane::CmZoom, &Pane::ShowZoomState},
                        {CM_EDITFIND, &Pane::CmFind, &Pane::CanFind},
                        {CM_EDITFINDNEXT, &Pane::CmFindNext, &Pane::CanFindNext},
                    });
}

void Pane::SetChildren(QWidget* mainChild, HeaderWin* header) {
  header_ = header;
  zoomButton_ = new MinMaxWin(this);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->setSpacing(0);
  // Without this the children's minimum sizes would limit the pane, and it could not shrink to the
  // rectangle its host computes.
  grid->setSizeConstraint(QLayout::SetNoConstraint);
  grid->addWidget(header, 0, 0);
  grid->addWidget(zoomButton_, 0, 1);
  grid->addWidget(mainChild, 1, 0, 1, 2);
  grid->setRowStretch(1, 1);
  // Qt hides a window for a moment to maximize or restore it, and tabs on from a hidden widget.
  mainChild->setFocusPolicy(Qt::ClickFocus);
  // Focus given to the pane goes on to the main child. The focus events therefore arrive there and
  // not at the frame, which is why the filter is needed.
  setFocusProxy(mainChild);
  mainChild->installEventFilter(this);
}

void Pane::ZoomChanged(const Pane& /*activePane*/, bool zoomed) {
  // The mark tells which of several visible panes is active; a zoomed pane stands alone and goes
  // without it.
  header_->ShowActiveMark(!zoomed);
  zoomButton_->SetZoomed(zoomed);
}

bool Pane::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) FocusEntering();
  if (event->type() == QEvent::FocusOut) FocusLeaving(static_cast<QFocusEvent*>(event)->reason());
  // The filter only watches; the event still goes on to the child unless the base class stops it.
  return QFrame::eventFilter(watched, event);
}

void Pane::FocusEntering() {
  host_.SetActivePane(*this);
  header_->SetActive(true);
}

// A menu only borrows the focus.
void Pane::FocusLeaving(Qt::FocusReason reason) {
  if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) header_->SetActive(false);
}

void Pane::CmZoom() {
  // The focus comes first, as the host zooms whichever pane is active. Pressing the button of an
  // inactive pane would otherwise enlarge another one.
  host_.FocusPane(*this);
  host_.ToggleZoom();
}

void Pane::CmFind() { PaneFindDlg(*this, GetFindStrings(), findText_).RunModal(); }

bool Pane::Search(bool fromStart, std::string_view text) {
  // Find Next passes a view of findText_ itself, so the text is copied into a new string before
  // the old one is replaced.
  findText_ = std::string(text);
  // The HourGlass lives as long as this if statement and is gone before the message box opens.
  if (const HourGlass hourGlass; DoFind(fromStart, findText_)) return true;
  const FindStrings strings = GetFindStrings();
  MessageBoxId(MB_OK | MB_ICONINFORMATION, strings.captionId, strings.notFoundId, findText_);
  return false;
}

void Pane::EnableSampleHeaders(CommandState& state) const {
  // The command's text shows the current sample size, so it is built anew whenever the state is
  // asked for.
  state.text = FormatResString(IDS_SAMPLE_HEADERS, DefGroupProps::SampleSize());
  state.enabled = CanGetHeaders();
}

}  // namespace nuvel
