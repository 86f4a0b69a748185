#pragma once

#include <string_view>

namespace nuvel {

// Hears, for as long as it lives, of changes to the desktop's settings and to "win.ini".
class WinChange {
 public:
  WinChange();
  virtual ~WinChange();
  WinChange(const WinChange&) = delete;
  WinChange& operator=(const WinChange&) = delete;

  // An empty section stands for any.
  virtual void OnWinIniChange(std::string_view /*section*/) {}
};

// Tells every listener, the newest first.
void NotifyWinChange(std::string_view section = {});

}  // namespace nuvel
