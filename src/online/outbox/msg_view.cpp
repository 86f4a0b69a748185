/*
 * Moves the held index along with its message on reindexing; other updates change nothing.
 */
#include "online/outbox/msg_view.h"

#include "core/documents/list_mapper.h"

namespace nuvel {

void MsgView::Update(ListUpdateHint hint, int /*detail*/, const UpdateArg& argument) {
  if (hint == ListUpdateHint::Reindexed) place_.index = argument.mapper->Map(place_.index);
}

}  // namespace nuvel
