#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/frame/mdi_child.h"
#include "online/front_end.h"

namespace nuvel {

class MsgWinClient;

// The window in which an article or a mail is written. A stored message has at most one.
class MsgWin : public MdiChild {
 public:
  // Key 0 is a message that has never been stored. `partlyRead`: the stored text could not be read
  // whole, and the user is told so before the window shows what could be read.
  static void Open(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                   std::unique_ptr<TextBuf> body, bool partlyRead = false);
  static bool IsOpen(uint32_t key) { return WithKey(key) != nullptr; }

  MsgWinClient& Form() const { return *form_; }
  bool CanClose() override;
  void SaveForEnd() override;

 private:
  MsgWin(uint32_t key, int index, std::unique_ptr<MsgFields> fields, std::unique_ptr<TextBuf> body);

  static MsgWin* WithKey(uint32_t key);

  MsgWinClient* form_;
};

// These windows, as the out-box and the replies know them.
ComposeWindows& GetComposeWindows();

}  // namespace nuvel
