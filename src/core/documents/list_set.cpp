/*
 * Walks a set of list items, renumbering both members and visited items when the list is
 * re-indexed.
 */
#include "core/documents/list_set.h"

#include "core/documents/list_mapper.h"

namespace nuvel {

void ListSet::Rewind() {
  visited_.Clear();
  cursor_ = 0;
}

int ListSet::Next() {
  int member = NextMember(cursor_);
  while (visited_.Contains(member)) member = NextMember(member + 1);
  if (member < 0) return member;
  visited_.Add(member);
  cursor_ = member + 1;
  return member;
}

void ListSet::Update(ListUpdateHint hint, int /*detail*/, const UpdateArg& argument) {
  if (hint != ListUpdateHint::Reindexed) return;
  SetN::operator=(argument.mapper->MapSet(*this));
  visited_ = argument.mapper->MapSet(visited_);
  // Members still to come may now lie below the old cursor; visited_ prevents repeats.
  cursor_ = 0;
}

}  // namespace nuvel
