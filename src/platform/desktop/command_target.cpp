/*
 * Routes a command id to the object that lists it, and runs its handler. The free functions climb
 * from a widget through its parents to a taker, then call StateOf or Execute on it. Both of these
 * search the next_ chain again, so they work on the head of a chain as well as on the taker
 * itself.
 */
#include "platform/desktop/command_target.h"

#include <QWidget>

namespace nuvel {
namespace {

const CommandState kNotTaken{false, std::nullopt, std::nullopt};

}  // namespace

CommandTarget* CommandTarget::FindTaker(int id) {
  if (entries_.contains(id)) return this;
  return next_ ? next_->FindTaker(id) : nullptr;
}

CommandState CommandTarget::StateOf(int id) {
  const CommandTarget* taker = FindTaker(id);
  if (!taker) return kNotTaken;
  CommandState state;
  if (const auto& enabler = taker->entries_.at(id).enabler) enabler(state);
  return state;
}

bool CommandTarget::Execute(int id) {
  // This also turns away an id that nobody lists, so FindTaker gives no null below.
  if (!StateOf(id).enabled) return false;
  // A copy, since the table may not outlive the call.
  if (const auto handler = FindTaker(id)->entries_.at(id).handler) handler();
  return true;
}

CommandTarget* FindCommandTarget(QWidget* from, int id) {
  for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
    auto* target = dynamic_cast<CommandTarget*>(widget);
    if (CommandTarget* taker = target ? target->FindTaker(id) : nullptr) return taker;
    if (widget->isWindow()) break;
  }
  return nullptr;
}

CommandState QueryCommand(QWidget* from, int id) {
  CommandTarget* target = FindCommandTarget(from, id);
  return target ? target->StateOf(id) : kNotTaken;
}

bool SendCommand(QWidget* from, int id) {
  CommandTarget* target = FindCommandTarget(from, id);
  return target && target->Execute(id);
}

void PostCommand(QWidget* from, int id) {
  QMetaObject::invokeMethod(
      from, [from, id] { SendCommand(from, id); }, Qt::QueuedConnection);
}

}  // namespace nuvel
