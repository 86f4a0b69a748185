#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/progress.h"

// How the online work reaches the person. The document factories are given these.
namespace nuvel {

class MsgFields;
class TextBuf;

enum class StatusPaint {
  NextFrame,  // One of many in quick succession.
  Now,        // It announces work that blocks the event loop.
};

class OnlineFrontEnd {
 public:
  // On the screen for as long as it lives.
  class ConnectNotice {
   public:
    virtual ~ConnectNotice() = default;
  };

  virtual ~OnlineFrontEnd() = default;

  virtual void SetStatusMessage(std::string_view text, StatusPaint paint) = 0;
  virtual void SetTaskStatus(std::string_view text) = 0;
  // Runs the event loop. None when the user cancels.
  virtual std::optional<std::string> AskPassword() = 0;
  virtual std::unique_ptr<ConnectNotice> ShowConnectNotice() = 0;
  // On the screen for as long as it lives.
  virtual std::unique_ptr<Progress> ShowGroupUpdateProgress() = 0;
};

class ComposeWindows {
 public:
  virtual ~ComposeWindows() = default;

  // Key 0 is a message that has never been stored.
  virtual void Open(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                    std::unique_ptr<TextBuf> body) = 0;
  // What could be read of a stored message whose text cannot be read whole. The user is told so
  // before the window shows it.
  virtual void OpenPartlyRead(uint32_t key, int index, std::unique_ptr<MsgFields> fields,
                              std::unique_ptr<TextBuf> body) = 0;
  virtual bool IsOpen(uint32_t key) const = 0;
};

}  // namespace nuvel
