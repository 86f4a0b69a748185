#pragma once

#include <string_view>

#include "core/settings/settings.h"

namespace nuvel {

enum class ConnectionSlot {
  Back,  // Every news task.
  Mail,
  Forg,  // A body that the user waits for while Back is busy.
  Idle,  // Work on stored bodies; it has no socket.
};

inline constexpr int kSlotCount = 4;

// What a slot's connection is made with.
struct SlotProfile {
  // The service's port stands in only for a setting that the user has left alone.
  int ChoosePort() const;

  std::string_view logName;
  SettingId server;
  std::string_view service;
  SettingId port;
  SettingId autoDisconnect;
  SettingId noActivityTimeout;
};

const SlotProfile& ProfileOf(ConnectionSlot slot);

}  // namespace nuvel
