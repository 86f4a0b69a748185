#pragma once

#include <string_view>

#include "core/base/format.h"
#include "platform/system/desktop.h"

namespace nuvel {

// Shows a finished text. An empty caption stands for the program's name.
DialogResult MessageBoxText(unsigned type, std::string_view caption, std::string_view text);

// For a text in the file system's encoding, as one that names a path as the file system does.
DialogResult MessageBoxNative(unsigned type, std::string_view text);

template <typename... Args>
DialogResult MessageBoxFmt(unsigned type, std::string_view caption, std::string_view format,
                           const Args&... args) {
  return MessageBoxText(type, caption, FormatString(format, args...));
}

DialogResult VMessageBoxId(unsigned type, int captionId, int formatId, FormatArgs args);

// Caption id 0 stands for none.
template <typename... Args>
DialogResult MessageBoxId(unsigned type, int captionId, int formatId, const Args&... args) {
  return VMessageBoxId(type, captionId, formatId, {FormatArg(args)...});
}

// The wait cursor, for a scope.
class HourGlass {
 public:
  HourGlass() { Desktop::Get().BeginWait(); }
  ~HourGlass() { Desktop::Get().EndWait(); }
  HourGlass(const HourGlass&) = delete;
  HourGlass& operator=(const HourGlass&) = delete;
};

}  // namespace nuvel
