#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvel {

// The group names that a refresh or an import brings, each once.
class NewGroupsBuf {
 public:
  struct GroupName {
    std::string_view name;  // Valid until the next name is added.
    bool subscribed;
    uint32_t highestNumber;
  };

  // Takes the first word of a line of a LIST or NEWGROUPS reply.
  void AddListLine(std::string_view line);
  // A name that is held already keeps its first values. A name ends at its first blank or control
  // character, and after 255 characters; an empty one is ignored.
  void AddGroup(std::string_view name, bool subscribed, uint32_t highestNumber);

  int Count() const { return static_cast<int>(entries_.size()); }
  GroupName Get(int index) const;
  // The index of exactly this name, or -1.
  int Find(std::string_view name) const;
  // Whether more names were offered than a group list can hold. Such a buffer cannot be merged.
  bool HasOverflowed() const { return overflowed_; }

 private:
  struct Entry {
    uint32_t offset;
    uint32_t hash;
    uint32_t highestNumber;
    uint8_t length;
    bool subscribed;
  };

  std::string_view NameOf(const Entry& entry) const;
  // The slot of the name, or the free one in which it belongs.
  size_t SlotOf(std::string_view name, uint32_t hash) const;
  void Grow();

  std::string names_;
  std::vector<Entry> entries_;
  // An open-addressed table of entry indexes, -1 where free; its size is a power of two.
  std::vector<int> slots_;
  bool overflowed_ = false;
};

}  // namespace nuvel
