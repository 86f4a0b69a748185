/*
 * Opens the compose windows for the rest of the program, and keeps a stored message to one window.
 * Requests end in MsgWin::Open, which looks for a window with the message's key and either
 * activates it or makes a new one. The window is only a frame for its form: whether it may close,
 * and what is saved at the end, is left to MsgWinClient.
 */
#include "app/compose/msg_win.h"

#include "app/compose/msg_win_client.h"
#include "app/frame/main_win.h"
#include "app/frame/mdi_client.h"
#include "app/news_reader_app.h"
#include "core/base/message_box.h"

namespace nuvel {
namespace {

class MsgWindows : public ComposeWindows {
 public:
  void Open(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
            std::unique_ptr<TextBuf> body) override {
    MsgWin::Open(key, index, std::move(fields), std::move(body));
  }
  void OpenPartlyRead(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                      std::unique_ptr<TextBuf> body) override {
    MsgWin::Open(key, index, std::move(fields), std::move(body), true);
  }
  bool IsOpen(uint32_t key) const override { return MsgWin::IsOpen(key); }
};

constexpr const char* kPartlyRead =
    "Sorry!  Only a part of the message \"%.300s\" could be read from \"outbox.dat\".\r\n\r\n"
    "The window shows that part. The stored message is never sent as it is; what you send or "
    "save from the window is stored as a new message.";

// Records may come and go behind the box. When the message itself is gone, what could be read of
// it opens as a new message.
OutBox::Place TellOfPartlyReadText(const OutBox::Place& place, const MsgFields& fields) {
  // The view is made before the box opens and keeps up with the message meanwhile, so key and
  // index are read from it afterwards and not from place.
  const MsgView message(NewsReaderApp::GetDocMgr(), place.key, place.index);
  MessageBoxFmt(MB_ICONEXCLAMATION, {}, kPartlyRead,
                CaptionOfSubject(fields.Value(FIELD::Subject)));
  if (message.Index() < 0) return {};
  return {message.Key(), message.Index()};
}

}  // namespace

ComposeWindows& GetComposeWindows() {
  static MsgWindows windows;
  return windows;
}

// The base class is initialized first, so it can still read the icon's form from the fields before
// they are moved into the client.
MsgWin::MsgWin(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
               std::unique_ptr<TextBuf> body)
    : MdiChild(NewsReaderApp::GetMDIClient(),
               ComposeForm::For(*fields).mail ? IDI_MAIL : IDI_ARTICLE, IDM_MESSAGE),
      form_(new MsgWinClient(*this, key, index, std::move(fields), std::move(body))) {
  SetClient(form_);
  MdiChild::Open();
  form_->FocusFirstGap();
}

void MsgWin::Open(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                  std::unique_ptr<TextBuf> body, bool partlyRead) {
  OutBox::Place place = {key, index};
  // A window that is already open makes the notice needless. Otherwise the search below goes by
  // the place that comes back, and finds a window that was opened for the message behind the box.
  if (partlyRead && !WithKey(key)) place = TellOfPartlyReadText(place, *fields);
  if (MsgWin* window = WithKey(place.key)) {
    window->Activate();
  } else {
    new MsgWin(place.key, place.index, std::move(fields), std::move(body));
  }
}

// Key 0 matches no window, so each message that was never stored gets its own.
MsgWin* MsgWin::WithKey(uint32_t key) {
  if (key == 0 || !GetNewsReaderMainWin()) return nullptr;
  for (MsgWin* window : NewsReaderApp::GetMDIClient().ChildrenOfType<MsgWin>()) {
    if (window->form_->Key() == key) return window;
  }
  return nullptr;
}

bool MsgWin::CanClose() { return form_->CanClose(); }

void MsgWin::SaveForEnd() { form_->HoldUnsaved(); }

}  // namespace nuvel
