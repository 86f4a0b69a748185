#include "core/time/win_change.h"

#include <algorithm>
#include <vector>

namespace nuvel {
namespace {

// The newest first. It is made before its first listener, and so outlives a static one.
std::vector<WinChange*>& Listeners() {
  static std::vector<WinChange*> listeners;
  return listeners;
}

bool IsListening(const WinChange* listener) {
  return std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end();
}

}  // namespace

WinChange::WinChange() { Listeners().insert(Listeners().begin(), this); }

WinChange::~WinChange() { std::erase(Listeners(), this); }

void NotifyWinChange(std::string_view section) {
  for (WinChange* listener : std::vector<WinChange*>(Listeners())) {
    if (IsListening(listener)) listener->OnWinIniChange(section);
  }
}

}  // namespace nuvel
