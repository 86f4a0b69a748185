#pragma once

#include <set>
#include <string>

#include "platform/system/desktop.h"
#include "platform/system/seam.h"

namespace nuvel {

// The desktop while nobody may be at the screen, as after a signal to end: a box would wait on a
// person while the process is killed. What a box would say goes to the standard error and the
// log, once for each text, and a question is answered No at once. Everything else goes to the
// desktop that was.
class UnattendedDesktop : public Desktop {
 public:
  UnattendedDesktop();
  ~UnattendedDesktop() override;
  UnattendedDesktop(const UnattendedDesktop&) = delete;
  UnattendedDesktop& operator=(const UnattendedDesktop&) = delete;

  // True once a warning or an error was told: something could not be kept.
  bool SomethingFailed() const { return failed_; }

  DialogResult ShowMessage(unsigned type, std::string_view caption, std::string_view text) override;
  std::string OwnerTitle() override { return shown_.OwnerTitle(); }
  void BeginWait() override { shown_.BeginWait(); }
  void EndWait() override { shown_.EndWait(); }
  ClipboardResult SetClipboardText(std::string_view text) override;
  std::optional<std::string> ClipboardText() override { return shown_.ClipboardText(); }
  LaunchResult Launch(const std::string& path) override { return shown_.Launch(path); }

 private:
  // The standard error may be a pipe whose reader is gone, as when the terminal was closed: a line
  // told there must not end the process before the rest is kept.
  void (*pipeHandler_)(int);
  Desktop& shown_;
  Seam<Desktop> seam_{*this};
  bool failed_ = false;
  std::set<std::string> told_;
};

}  // namespace nuvel
