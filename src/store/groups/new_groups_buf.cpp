/*
 * Collects names without duplicates, their text packed into one string and their entries found
 * through a hash table. AddGroup trims a name, makes room and looks up its slot, where a free one
 * means that the name is new. Entries keep the order of arrival, so an index stays good when the
 * table grows.
 */
#include "store/groups/new_groups_buf.h"

#include <algorithm>
#include <functional>

#include "core/base/strings.h"
#include "store/groups/group_rec.h"

namespace nuvel {
namespace {

constexpr int kFreeSlot = -1;
constexpr size_t kFirstSlotCount = 64;

uint32_t HashOf(std::string_view name) {
  return static_cast<uint32_t>(std::hash<std::string_view>()(name));
}

}  // namespace

void NewGroupsBuf::AddListLine(std::string_view line) {
  const size_t start = line.find_first_not_of(" \t\r");
  if (start != line.npos) AddGroup(line.substr(start), false, 0);
}

void NewGroupsBuf::AddGroup(std::string_view name, bool subscribed, uint32_t highestNumber) {
  name = LeadingGroupName(name);
  if (name.empty()) return;
  // Keeps the table at most half full, 32 names in 64 slots, so that a search always meets a free
  // slot and ends. Growing later would invalidate the slot reference.
  if (entries_.size() * 2 >= slots_.size()) Grow();

  const uint32_t hash = HashOf(name);
  int& slot = slots_[SlotOf(name, hash)];
  if (slot != kFreeSlot) return;
  // Counts the line ends that the group list will add, though they are not stored here.
  const size_t storedSize = names_.size() + name.size() + (entries_.size() + 1) * kCrLf.size();
  overflowed_ |= storedSize > GroupRec::kMaxNamesSize;
  if (overflowed_) return;

  slot = Count();
  entries_.push_back({static_cast<uint32_t>(names_.size()), hash, highestNumber,
                      static_cast<uint8_t>(name.size()), subscribed});
  names_ += name;
}

NewGroupsBuf::GroupName NewGroupsBuf::Get(int index) const {
  const Entry& entry = entries_[index];
  return {NameOf(entry), entry.subscribed, entry.highestNumber};
}

int NewGroupsBuf::Find(std::string_view name) const {
  // Without slots there is no table to search.
  return slots_.empty() ? kFreeSlot : slots_[SlotOf(name, HashOf(name))];
}

std::string_view NewGroupsBuf::NameOf(const Entry& entry) const {
  return {names_.data() + entry.offset, entry.length};
}

size_t NewGroupsBuf::SlotOf(std::string_view name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  // The mask wraps the search around: in 64 slots, 0 follows 63.
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == kFreeSlot) return slot;
    const Entry& entry = entries_[slots_[slot]];
    if (entry.hash == hash && NameOf(entry) == name) return slot;
  }
}

void NewGroupsBuf::Grow() {
  slots_.assign(std::max(kFirstSlotCount, slots_.size() * 2), kFreeSlot);
  for (int index = 0; index < Count(); ++index) {
    const Entry& entry = entries_[index];
    // A slot depends on the table's size, so every entry is placed anew, using its stored hash.
    slots_[SlotOf(NameOf(entry), entry.hash)] = index;
  }
}

}  // namespace nuvel
