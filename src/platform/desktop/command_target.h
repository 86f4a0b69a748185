#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/desktop/command_ids.h"

class QWidget;

namespace nuvel {

// How a command's menu item and button look at this moment.
struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;
  std::optional<std::string> text;  // Replaces the item's text; may hold "&" and "\t".
};

// The enabler of a command that a target takes only to refuse it.
inline constexpr auto kNever = [](const auto&) { return false; };

// One row of T's command table. Handler and enabler are members of T, or lambdas that take a T&.
// An enabler either answers whether the command is enabled or fills in a CommandState&. Without an
// enabler the command is always enabled; with `nullptr` as its handler it does nothing.
template <typename T>
struct Command {
  struct Handler : std::function<void(T&)> {
    Handler(std::nullptr_t) {}

    template <std::invocable<T&> Action>
    Handler(Action action) : Handler::function(action) {}

    Handler(void (*action)()) : Handler::function([action](T&) { action(); }) {}
  };

  struct Enabler : std::function<void(T&, CommandState&)> {
    Enabler() = default;

    template <std::invocable<T&, CommandState&> Fill>
    Enabler(Fill fill) : Enabler::function(fill) {}

    template <std::invocable<T&> Test>
    Enabler(Test test)
        : Enabler::function(
              [test](T& self, CommandState& state) { state.enabled = std::invoke(test, self); }) {}
  };

  int id;
  Handler handler;
  Enabler enabler = {};
};

// A widget takes commands by deriving from this too, and calling AddCommands in its constructor:
//
//   AddCommands(this, {
//       {CM_WATCHTHREAD, &ListPane::ToggleWatch, &ListPane::HasSelection},
//       {CM_WORDWRAP, &ListPane::ToggleWrap, &ListPane::ShowWrapState},
//       {CM_MARKUNREAD, nullptr, kNever},
//   });
class CommandTarget {
 public:
  CommandTarget() = default;
  CommandTarget(const CommandTarget&) = delete;
  CommandTarget& operator=(const CommandTarget&) = delete;
  virtual ~CommandTarget() = default;

  // This target or the one behind it, whichever lists the command first; null when neither does.
  CommandTarget* FindTaker(int id);
  // Disabled when the command is not taken.
  CommandState StateOf(int id);
  // False when the command is not taken or disabled. The handler may destroy its target.
  bool Execute(int id);

 protected:
  // A later row replaces an earlier one of the same id, so a derived class overrides its base.
  template <typename T>
  void AddCommands(T* self, std::initializer_list<Command<std::type_identity_t<T>>> table) {
    for (const auto& row : table) {
      Entry& entry = entries_[row.id] = {};
      if (row.handler) entry.handler = std::bind_front(row.handler, std::ref(*self));
      if (row.enabler) entry.enabler = std::bind_front(row.enabler, std::ref(*self));
    }
  }

  // `next` is offered what this target does not take, before the widget's parent is.
  void SetNextTarget(CommandTarget* next) { next_ = next; }

 private:
  struct Entry {
    std::function<void()> handler;
    std::function<void(CommandState&)> enabler;
  };

  std::unordered_map<int, Entry> entries_;
  CommandTarget* next_ = nullptr;
};

// A command is offered to `from` and then to its parents, up to and including its top-level window.
// The first that lists it takes it, also when it has it disabled.
CommandTarget* FindCommandTarget(QWidget* from, int id);
CommandState QueryCommand(QWidget* from, int id);
// False when nobody takes the command or it is disabled.
bool SendCommand(QWidget* from, int id);
// Sends later, from the event loop, unless `from` is gone by then.
void PostCommand(QWidget* from, int id);

}  // namespace nuvel
