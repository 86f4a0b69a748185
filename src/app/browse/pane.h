#pragma once

#include <QFrame>
#include <string>
#include <string_view>

#include "app/browse/pane_host.h"
#include "platform/desktop/command_target.h"
#include "store/store_services.h"

namespace nuvel {

class HeaderWin;
class MinMaxWin;

// The frame that the three panes of a browse window share: a column header and a zoom button above
// one main child, which has the focus and is offered every command first.
//
// The base takes Zoom, Find, Find Next and the four commands that get headers. Each pane lists the
// other commands in a table of its own, and answers them in its own way.
class Pane : public QFrame, public CommandTarget {
 public:
  struct FindStrings {
    int captionId = 0;
    int notFoundId = 0;  // A format that takes the text.
    int textLimit = 0;
  };

  // `activePane` is the one that fills the window while it is zoomed.
  virtual void ZoomChanged(const Pane& activePane, bool zoomed);
  // Asked before the window closes: the place to save what is still in memory.
  virtual bool CanClose() { return true; }

  virtual void CmGetHeaders(HeaderFetchMode mode) = 0;

  HeaderWin& Header() const { return *header_; }
  // Remembers the text, and tells the user when it is not found.
  bool Search(bool fromStart, std::string_view text);

 protected:
  // The host is the parent. Call it only once the derived constructor has returned.
  Pane(PaneHost& host, const char* name);

  // Both are children of this pane.
  void SetChildren(QWidget* mainChild, HeaderWin* header);
  PaneHost& Host() const { return host_; }

  virtual bool CanGetHeaders() const = 0;

  virtual bool CanFind() const { return false; }
  virtual bool DoFind(bool /*fromStart*/, std::string_view /*text*/) { return false; }
  virtual FindStrings GetFindStrings() const { return {}; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FocusEntering();
  void FocusLeaving(Qt::FocusReason reason);
  void CmZoom();
  void ShowZoomState(CommandState& state) const { state.checked = host_.IsZoomed(); }
  void CmFind();
  void CmFindNext() { Search(false, findText_); }
  bool CanFindNext() const { return CanFind() && !findText_.empty(); }
  void EnableSampleHeaders(CommandState& state) const;

  PaneHost& host_;
  std::string findText_;
  HeaderWin* header_ = nullptr;
  MinMaxWin* zoomButton_ = nullptr;
};

}  // namespace nuvel
