#pragma once

#include <QMdiSubWindow>
#include <string>
#include <string_view>

#include "app/frame/menu_ids.h"
#include "core/settings/settings.h"
#include "platform/desktop/command_target.h"
#include "platform/desktop/pictures.h"

namespace nuvel {

class NewsReaderMDIClient;

// A window inside the frame. It is made with `new`, belongs to the MDI client and is deleted when
// it closes. A derived constructor calls SetClient and then Open.
//
// CM_CLOSEACTIVECHILD, posted from a widget inside it, deletes this window without a question.
class MdiChild : public QMdiSubWindow, public CommandTarget {
 public:
  MenuId Menu() const { return menu_; }
  NewsReaderMDIClient& MDIClient() const { return mdiClient_; }

  // Plain text.
  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }
  // Brings it to the front and gives it the focus.
  void Activate();

  // Asked before this window closes and before the program ends. May ask the user.
  virtual bool CanClose() { return true; }
  // When the desktop asks the program to end, which may kill it soon after: keeps what the window
  // would lose, without asking.
  virtual void SaveForEnd() {}
  // Called in every idle pass (RequestIdle). True asks for another.
  virtual bool IdleAction() { return false; }

  // While disabled, the user's requests to close this one window are ignored.
  void SetCloseEnabled(bool enabled);
  bool IsCloseEnabled() const { return closeEnabled_; }
  WindowPlacement Placement() const;
  // The size that Cascade gives it.
  QSize sizeHint() const override;
  // A closed window lives on until control is back in the event loop.
  bool IsClosed() const { return closed_; }

 protected:
  MdiChild(NewsReaderMDIClient& mdiClient, PictureId icon, MenuId menu);

  // Takes ownership. The focus goes to the widget in it that had it last, or else to `client`.
  void SetClient(QWidget* client);
  // Shows and activates the window: maximized, unless the active one is not.
  void Open();
  void Open(const WindowPlacement& placement);
  // Called whenever this becomes the active window of the frame.
  virtual void Activated() {}

  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Show(const QRect& normalRect, Qt::WindowStates state);
  void NoteNormalRect();
  void CloseWithoutAsking();
  void TakeCloseKey();

  NewsReaderMDIClient& mdiClient_;
  MenuId menu_;
  std::string caption_;
  QRect normalRect_;
  bool closeEnabled_ = true;
  bool closed_ = false;
};

}  // namespace nuvel
