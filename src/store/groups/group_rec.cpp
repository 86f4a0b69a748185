/*
 * Translates between a GroupRec and its 16 stored bytes. Two of the four words hold a 24-bit
 * number with flags or the name length in the byte above it. A record of the older form is decoded
 * the same way, and Convert then reinterprets its fields; it does not test isCurrentForm, so the
 * caller must.
 */
#include "store/groups/group_rec.h"

#include <algorithm>

#include "core/base/bytes.h"

namespace nuvel {
namespace {

enum Offset { kNameAndFlagsAt = 0, kHighestAt = 4, kIdAndLengthAt = 8, kUnreadAt = 12 };

constexpr int kLengthShift = 24;
constexpr uint32_t kLow24Bits = 0xFFFFFF;
constexpr uint32_t kCurrentFormBit = 1u << 24;
constexpr uint32_t kHasMarkedBit = 1u << 29;
constexpr uint32_t kNewBit = 1u << 30;
constexpr uint32_t kSubscribedBit = 1u << 31;

constexpr uint16_t kOlderUnknownUnread = 0xFFFF;
constexpr uint16_t kOlderHasMarkedBit = 0x8000;

}  // namespace

GroupRec GroupRec::Decode(const char* bytes) {
  const auto nameAndFlags = LoadLe<uint32_t>(bytes + kNameAndFlagsAt);
  const auto idAndLength = LoadLe<uint32_t>(bytes + kIdAndLengthAt);
  return {.nameOffset = nameAndFlags & kLow24Bits,
          .highestNumber = LoadLe<uint32_t>(bytes + kHighestAt),
          .id = idAndLength & kLow24Bits,
          .unread = LoadLe<uint16_t>(bytes + kUnreadAt),
          .nameLength = static_cast<uint8_t>(idAndLength >> kLengthShift),
          .isCurrentForm = (nameAndFlags & kCurrentFormBit) != 0,
          .hasMarked = (nameAndFlags & kHasMarkedBit) != 0,
          .isNew = (nameAndFlags & kNewBit) != 0,
          .subscribed = (nameAndFlags & kSubscribedBit) != 0};
}

void GroupRec::Encode(char* bytes) const {
  const uint32_t flags = (isCurrentForm ? kCurrentFormBit : 0) | (hasMarked ? kHasMarkedBit : 0) |
                         (isNew ? kNewBit : 0) | (subscribed ? kSubscribedBit : 0);
  StoreLe<uint32_t>(bytes + kNameAndFlagsAt, nameOffset | flags);
  StoreLe<uint32_t>(bytes + kHighestAt, highestNumber);
  // Id 5 with a name of 10 characters gives 0x0A000005. An id of kIdLimit or more would spill into
  // the length.
  StoreLe<uint32_t>(bytes + kIdAndLengthAt, id | uint32_t{nameLength} << kLengthShift);
  // Written as 32 bits, so that the record's last two bytes become zero.
  StoreLe<uint32_t>(bytes + kUnreadAt, unread);
}

void GroupRec::Convert(int64_t lastRefreshSeconds) {
  // Must come first: 0xFFFF includes the marked bit and would pass for a marked group.
  if (unread == kOlderUnknownUnread) unread = 0;
  hasMarked = unread & kOlderHasMarkedBit;
  unread &= ~kOlderHasMarkedBit;
  // Needs the old time, which the next line wipes out.
  isNew = highestNumber >= lastRefreshSeconds;
  highestNumber = 0;
  isCurrentForm = true;
}

std::string_view LeadingGroupName(std::string_view text) {
  text = text.substr(0, GroupRec::kMaxNameLength);
  // Compared as unsigned, so bytes from 0x80 up belong to the name.
  const auto end = std::find_if(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
  return {text.begin(), end};
}

}  // namespace nuvel
