#pragma once

#include <string>
#include <string_view>

#include "core/base/format.h"
#include "core/settings/settings.h"
#include "online/net/debug_log.h"
#include "platform/system/socket_errors.h"
#include "platform/system/string_resources.h"

namespace nuvel {

inline std::string WinSockErrorText(int code) {
  return FormatResString(IDS_WINSOCK_ERROR, SocketErrorName(code), code);
}

inline bool IsTracingSockets() {
  return IsDebugLogOpen() && GetIntSetting(SettingId::DebuggingWinsockLog);
}

template <typename... Args>
void TraceSocket(std::string_view format, const Args&... args) {
  if (IsTracingSockets()) WriteDebugLog("SOCK " + FormatString(format, args...));
}

// The line after a call: its error, or else `success` with the value.
inline void TraceSocketResult(int error, std::string_view success = "   ret OK",
                              FormatArg value = 0) {
  if (error == 0) {
    TraceSocket(success, value);
  } else if (error == WSAEWOULDBLOCK) {
    TraceSocket("   ret blocked");
  } else {
    TraceSocket("   ret %s", WinSockErrorText(error));
  }
}

}  // namespace nuvel
