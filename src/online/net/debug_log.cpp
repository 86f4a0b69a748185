#include "online/net/debug_log.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/files/file.h"
#include "core/settings/settings.h"
#include "platform/system/clock.h"

namespace nuvel {
namespace {

constexpr const char* kFileName = "nuvel.log";

File logFile;

void AppendEntry(File& file, std::string_view text) {
  try {
    file.WriteAt(file.Length(),
                 FormatWhole("%lu %s\r\n", Clock::Get().TickCount(), OnOneLine(text)));
  } catch (const XError&) {
    // The work that is being logged must not fail for the sake of its record.
  }
}

}  // namespace

bool IsDebugLogOpen() { return logFile.IsOpen(); }

void OpenDebugLog() {
  const bool append = GetIntSetting(SettingId::DebuggingAppendLog);
  // Whoever made the name a link would have the log write over the file it leads to.
  logFile = File(kFileName, append ? OpenMode::UpdateHere : OpenMode::TruncateHere);
  WriteDebugLog("START");
}

void CloseDebugLog() {
  WriteDebugLog("STOP");
  logFile.Close();
}

void ToggleDebugLog() { IsDebugLogOpen() ? CloseDebugLog() : OpenDebugLog(); }

void WriteDebugLog(std::string_view text) {
  if (IsDebugLogOpen()) AppendEntry(logFile, text);
}

void RecordInLog(std::string_view text) {
  if (IsDebugLogOpen()) {
    WriteDebugLog(text);
    return;
  }
  try {
    File file(kFileName, OpenMode::UpdateHere);
    AppendEntry(file, text);
  } catch (const XError&) {
    // Where the log cannot be had, the standard error is the only record.
  }
}

}  // namespace nuvel
