#pragma once

#include <cstdint>
#include <limits>

#include "online/tasks/conversation.h"

namespace nuvel {

struct ReplyCodes {
  int64_t first = 0;
  int64_t last = std::numeric_limits<int64_t>::max();

  constexpr bool Contains(int64_t code) const { return code >= first && code <= last; }
};

// What a state does with each input. Without a handler it ignores the input.
struct Conversation::StateRow {
  using Handler = void (Conversation::*)();

  Handler HandlerOf(StateInput input) const {
    const Handler handlers[] = {onDone, onError, onResponse, onRefusal};
    return handlers[static_cast<int>(input)];
  }

  ConnectionState state;
  const char* name;
  Handler onDone = nullptr;
  Handler onError = nullptr;
  Handler onResponse = nullptr;
  Handler onRefusal = nullptr;
  // A response with any other code fails the task.
  ReplyCodes expected = {};
  // The state that takes the reply to what this one sends.
  ConnectionState awaits = ConnectionState::Disconnected;
};

}  // namespace nuvel
