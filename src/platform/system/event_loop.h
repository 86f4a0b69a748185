#pragma once

#include <functional>
#include <memory>

namespace nuvel {

// Runs a handler. An exception that leaves it is shown in a message box, and the program goes on.
void RunGuarded(const std::function<void()>& handler);

// Handles what is waiting, without blocking. False when nothing was.
bool PumpWaitingMessages();

// Runs the event loop, asleep between events, until `done`. False when `limitMs` of real time
// passed first; a negative limit is none.
bool RunLoopUntil(const std::function<bool()>& done, int limitMs = -1);

// The way to call an object later, from the event loop. Calls run guarded and in the order in which
// they were posted; those still waiting when the mailbox is destroyed are dropped.
class Mailbox {
 public:
  Mailbox() = default;
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;

  void Post(std::function<void()> call);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>();
};

// Asks for one pass over the idle handlers once the loop has nothing else to do.
void RequestIdle();

// Takes part in every idle pass while it lives. An action that answers true asks for another pass.
class IdleHandler {
 public:
  explicit IdleHandler(std::function<bool()> action);
  IdleHandler(const IdleHandler&) = delete;
  IdleHandler& operator=(const IdleHandler&) = delete;

 private:
  std::shared_ptr<void> subscription_;
};

}  // namespace nuvel
