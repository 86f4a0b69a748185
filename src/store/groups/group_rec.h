#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nuvel {

// One record of "groups.idx".
struct GroupRec {
  static constexpr int kSize = 16;
  static constexpr size_t kMaxNameLength = 255;
  // Name offsets and group ids are stored in 24 bits.
  static constexpr size_t kMaxNamesSize = 1 << 24;
  static constexpr int kIdLimit = 1 << 24;
  static constexpr int kMaxUnread = 0xFFFF;

  static GroupRec Decode(const char* bytes);
  void Encode(char* bytes) const;
  // Gives a record of the older form, which has the time of the group's first listing in the place
  // of the highest number, its present meaning.
  void Convert(int64_t lastRefreshSeconds);

  uint32_t nameOffset = 0;
  uint32_t highestNumber = 0;
  uint32_t id = 0;
  uint16_t unread = 0;
  uint8_t nameLength = 0;
  bool isCurrentForm = true;
  bool hasMarked = false;
  bool isNew = false;
  bool subscribed = false;
};

// The start of `text` that can be a group's name: up to a blank or a control character, which in a
// command would be a second word or line.
std::string_view LeadingGroupName(std::string_view text);

}  // namespace nuvel
