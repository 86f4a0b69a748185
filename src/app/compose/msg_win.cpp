#include "app/compose/msg_win.h"

#include "app/compose/msg_win_client.h"
#include "app/frame/main_win.h"
#include "app/frame/mdi_client.h"
#include "app/news_reader_app.h"

namespace nuvel {
namespace {

class MsgWindows : public ComposeWindows {
 public:
  void Open(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
            std::unique_ptr<TextBuf> body) override {
    MsgWin::Open(key, index, std::move(fields), std::move(body));
  }
  bool IsOpen(uint32_t key) const override { return MsgWin::IsOpen(key); }
};

}  // namespace

ComposeWindows& GetComposeWindows() {
  static MsgWindows windows;
  return windows;
}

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
                  std::unique_ptr<TextBuf> body) {
  if (MsgWin* window = WithKey(key)) {
    window->Activate();
  } else {
    new MsgWin(key, index, std::move(fields), std::move(body));
  }
}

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
