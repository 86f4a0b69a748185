#include "online/outbox/out_box_rec.h"

#include <algorithm>

#include "core/base/bytes.h"
#include "core/time/epoch_stamp.h"

namespace nuvel {
namespace {

constexpr int kKeyOffset = 0;
constexpr int kFlagsOffset = 4;
constexpr int kTimeOffset = 6;

constexpr int kStatusBits = 0x07;
constexpr int kFailedBit = 0x08;
constexpr int kMailBit = 0x10;

// A status that no version writes must not get a message sent.
OutBoxStatus StoredStatus(int flags) {
  const auto status = static_cast<OutBoxStatus>(flags & kStatusBits);
  return status <= OutBoxStatus::Sent ? status : OutBoxStatus::Held;
}

}  // namespace

OutBoxRec OutBoxRec::Decode(const char* bytes) {
  const int flags = LoadLe<uint8_t>(bytes + kFlagsOffset);
  return {.key = LoadLe<uint32_t>(bytes + kKeyOffset),
          .status = StoredStatus(flags),
          .failed = (flags & kFailedBit) != 0,
          .mail = (flags & kMailBit) != 0,
          // Unsigned, as no message is older than 1970 and some will be younger than 2038.
          .time = LoadLe<EpochStamp>(bytes + kTimeOffset)};
}

void OutBoxRec::Encode(char* bytes) const {
  const int flags = static_cast<int>(status) | (failed ? kFailedBit : 0) | (mail ? kMailBit : 0);
  std::fill_n(bytes, kSize, '\0');
  StoreLe<uint32_t>(bytes + kKeyOffset, key);
  StoreLe<uint8_t>(bytes + kFlagsOffset, static_cast<uint8_t>(flags));
  StoreLe<EpochStamp>(bytes + kTimeOffset, StampWithin(time));
}

}  // namespace nuvel
