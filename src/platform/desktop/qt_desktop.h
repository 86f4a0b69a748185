/*
 * Carries out the program's desktop calls through Qt; both message calls convert their text, each
 * in its own way, and meet in ShowBox.
 */
#pragma once

#include "platform/system/desktop.h"

namespace nuvel {

// The real desktop.
class QtDesktop : public Desktop {
 public:
  DialogResult ShowMessage(unsigned type, std::string_view caption, std::string_view text) override;
  DialogResult ShowNativeMessage(unsigned type, std::string_view caption,
                                 std::string_view text) override;
  std::string OwnerTitle() override;
  void Beep() override;
  void BeginWait() override;
  void EndWait() override;
  ClipboardResult SetClipboardText(std::string_view text) override;
  std::optional<std::string> ClipboardText() override;
  LaunchResult Launch(const std::string& path) override;

 private:
  // Returns once the box is closed; without MB_YESNO the answer is IDOK, however it was closed.
  DialogResult ShowBox(unsigned type, const QString& caption, QString text);
};

}  // namespace nuvel
