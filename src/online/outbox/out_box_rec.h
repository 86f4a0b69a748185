#pragma once

#include <cstdint>

namespace nuvel {

// Sending is never stored.
enum class OutBoxStatus { Held, Queued, Sent, Sending };

// One record of "outbox.idx".
struct OutBoxRec {
  static constexpr int kSize = 16;

  static OutBoxRec Decode(const char* bytes);
  void Encode(char* bytes) const;

  uint32_t key = 0;  // The first block of the stored text. It names the message for its whole life.
  OutBoxStatus status = OutBoxStatus::Held;
  bool failed = false;
  bool mail = false;
  int64_t time = 0;  // Of the last store, or of the start of the last send.
};

}  // namespace nuvel
