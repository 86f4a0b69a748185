#pragma once

#include <optional>
#include <string>

#include "platform/system/notice.h"

namespace nuvel {

class OnlineFrontEnd;

// The news server's password, remembered for the run of the program.
class ServerPassword {
 public:
  // None when the user cancelled.
  using Answer = Notice<std::optional<std::string>>;

  explicit ServerPassword(OnlineFrontEnd& frontEnd) : frontEnd_(frontEnd) {}

  // The remembered or the saved one, but never the saved one that the server has refused.
  const std::optional<std::string>& Known();
  // Asks the user from the event loop, so that no connection waits inside a handler. All who ask
  // before the answer share one dialog. While passwords are saved, the answer is saved.
  [[nodiscard]] Subscription Ask(Answer::Handler handler);
  // A refusal of the saved one still holds.
  void Forget() { password_.reset(); }
  // Until the user gives another, or the news server's settings change, the next connection asks.
  void Refused() {
    password_.reset();
    savedRefused_ = true;
  }
  void LiftRefusal() { savedRefused_ = false; }

 private:
  void RunDialog();

  OnlineFrontEnd& frontEnd_;
  std::optional<std::string> password_;
  bool savedRefused_ = false;
  bool asking_ = false;
  Answer answer_;
  Mailbox mailbox_;
};

}  // namespace nuvel
