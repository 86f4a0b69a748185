/*
 * Keeps a set of indexes and its size in step. Put adjusts the count by one, while whatever
 * replaces the whole set goes through Assign, which counts anew. The stored form is a two-byte
 * length followed by that many bytes.
 */
#include "store/articles/counted_set.h"

#include <algorithm>

#include "core/base/bytes.h"
#include "core/base/strings.h"

namespace nuvel {
namespace {

using StoredLength = uint16_t;

}  // namespace

bool CountedSet::Put(int index, bool member) {
  if (Contains(index) == member) return false;
  members_.Put(index, member);
  count_ += member ? 1 : -1;
  return true;
}

SetN CountedSet::Change(const SetN& indexes, bool add) {
  // Worked out before the set changes: with members {1, 2}, adding {2, 3} gives {3} and removing
  // {2, 3} gives {2}. The ^ then flips just these.
  SetN changed = add ? indexes - members_ : indexes & members_;
  Assign(members_ ^ changed);
  return changed;
}

void CountedSet::Read(std::string_view& bytes, int limit) {
  const std::string_view length = TakeFront(bytes, sizeof(StoredLength));
  SetN members;
  // Without a whole length the set stays empty.
  if (length.size() == sizeof(StoredLength)) {
    const std::string_view words = TakeFront(bytes, LoadLe<StoredLength>(length.data()));
    std::copy(words.begin(), words.end(), members.RawBuffer(words.size()));
  }
  members.Truncate(limit);
  Assign(std::move(members));
}

void CountedSet::Write(std::string& bytes) const {
  const std::string_view words = members_.Data();
  char length[sizeof(StoredLength)];
  StoreLe<StoredLength>(length, words.size());
  bytes.append(length, sizeof length).append(words);
}

void CountedSet::Assign(SetN members) {
  members_ = std::move(members);
  count_ = members_.Count();
}

}  // namespace nuvel
