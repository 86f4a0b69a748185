#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/time/date_picture.h"
#include "core/time/win_change.h"

namespace nuvel {

// The format of the lists' date columns: the desktop's short date, analysed once.
class DateFmt : private WinChange {
 public:
  static const DatePicture& Get();
  // Seconds since 1970 GMT, as local time to the minute.
  static std::string ColumnText(int64_t seconds);

 private:
  void OnWinIniChange(std::string_view) override { picture_.reset(); }

  std::optional<DatePicture> picture_;
};

}  // namespace nuvel
