#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/event_loop.h"

namespace nuvel {

// Keeps a receiver listening to a notice for as long as it is held.
using Subscription = std::shared_ptr<void>;

// A named message with a typed payload. Receivers are called in the order in which they subscribed;
// one that is gone by the time its turn comes is skipped.
template <typename... Payload>
class Notice {
 public:
  using Handler = std::function<void(const Payload&...)>;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    std::erase_if(receivers_, [](const auto& receiver) { return receiver.expired(); });
    auto held = std::make_shared<Handler>(std::move(handler));
    receivers_.push_back(held);
    return held;
  }

  void Send(const Payload&... payload) { Deliver(Receivers(receivers_), payload...); }

  // Sends later, from the event loop, to those who listen now.
  void Post(Payload... payload) {
    mailbox_.Post([receivers = receivers_, ... payload = std::move(payload)] {
      Deliver(receivers, payload...);
    });
  }

 private:
  using Receivers = std::vector<std::weak_ptr<Handler>>;

  static void Deliver(const Receivers& receivers, const Payload&... payload) {
    for (const auto& receiver : receivers) {
      if (const auto handler = receiver.lock()) (*handler)(payload...);
    }
  }

  Receivers receivers_;
  Mailbox mailbox_;
};

}  // namespace nuvel
