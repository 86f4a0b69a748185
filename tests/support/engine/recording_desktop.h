#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/desktop.h"

namespace nuvel {

// The desktop while it lives: notes what it is asked to show and answers as it is told.
class RecordingDesktop : public Desktop {
 public:
  struct Message {
    unsigned type;
    std::string caption;
    std::string text;
  };

  std::vector<std::string> Texts() const;

  DialogResult ShowMessage(unsigned type, std::string_view caption, std::string_view text) override;
  // Noted as it is given.
  DialogResult ShowNativeMessage(unsigned type, std::string_view caption,
                                 std::string_view text) override {
    return ShowMessage(type, caption, text);
  }
  std::string OwnerTitle() override { return ownerTitle; }
  void Beep() override { ++beeps; }
  ClipboardResult SetClipboardText(std::string_view text) override;
  std::optional<std::string> ClipboardText() override { return clipboard; }
  LaunchResult Launch(const std::string& path) override;

  std::vector<Message> messages;
  // For the coming questions; Yes when there are no more.
  std::deque<DialogResult> answers;
  // What happens while a box is open.
  std::function<void()> whileShown;
  std::string ownerTitle;
  int beeps = 0;
  std::optional<std::string> clipboard;
  ClipboardResult clipboardResult = ClipboardResult::Done;
  std::vector<std::string> launched;
  LaunchResult launchResult = LaunchResult::Started;

 private:
  Seam<Desktop> seam_{*this};
};

}  // namespace nuvel
