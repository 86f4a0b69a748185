#include "app/browse/browse_win.h"

#include <vector>

#include "app/browse/browse_win_client.h"
#include "app/frame/mdi_client.h"
#include "core/base/message_box.h"

namespace nuvel {
namespace {

// The one that was active last is at the end.
std::vector<BrowseWin*>& OpenWindows() {
  static std::vector<BrowseWin*> windows;
  return windows;
}

void UpdateCloseItems() {
  for (BrowseWin* window : OpenWindows()) window->SetCloseEnabled(OpenWindows().size() > 1);
}

void Forget(BrowseWin* window) {
  if (std::erase(OpenWindows(), window) > 0) UpdateCloseItems();
}

}  // namespace

BrowseWin::BrowseWin(NewsReaderMDIClient& mdiClient)
    : MdiChild(mdiClient, IDI_BROWSE, IDM_BROWSE),
      client_(new BrowseWinClient(this, [this](std::string_view caption) {
        if (caption != Caption()) SetCaption(caption);
      })) {
  SetClient(client_);
  OpenWindows().push_back(this);
  UpdateCloseItems();
  OpenInPlace();
}

BrowseWin::~BrowseWin() {
  Forget(this);
  // Its panes call back into this window for as long as they live.
  delete client_;
}

void BrowseWin::OpenInPlace() {
  std::optional<WindowPlacement> placement = GetPlacementSetting(SettingId::ViewBrowserPosition);
  if (!placement || MDIClient().ActiveChild()) return Open();
  placement->flags &= ~WindowPlacement::kSetMinPosition;
  Open(*placement);
}

void BrowseWin::Activated() {
  if (std::erase(OpenWindows(), this) > 0) OpenWindows().push_back(this);
}

// A closed window lives on until the event loop deletes it.
void BrowseWin::closeEvent(QCloseEvent* event) {
  MdiChild::closeEvent(event);
  if (IsClosed()) Forget(this);
}

bool BrowseWin::CanClose() {
  if (!client_->CanClose()) return false;
  if (OpenWindows().back() == this) StorePlacement();
  return true;
}

// Behind a maximized window, this one would be maximized too if it came to the front.
void BrowseWin::StorePlacement() const {
  WindowPlacement placement = Placement();
  const MdiChild* const active = MDIClient().ActiveChild();
  if (placement.show == WindowPlacement::kNormal && active && active->isMaximized()) {
    placement.show = WindowPlacement::kMaximized;
  }
  SetPlacementSetting(SettingId::ViewBrowserPosition, placement);
}

bool BrowseWin::IdleAction() {
  client_->IdleAction();
  return false;
}

void OpenBrowseWin(NewsReaderMDIClient& mdiClient) {
  if (std::ssize(OpenWindows()) < BrowseWin::kMaxOpen) {
    new BrowseWin(mdiClient);
  } else {
    MessageBoxFmt(MB_OK | MB_ICONEXCLAMATION, "",
                  "Sorry.  News cannot open more than %d Newsgroup windows at a time.",
                  BrowseWin::kMaxOpen);
  }
}

}  // namespace nuvel
