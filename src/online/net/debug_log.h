#pragma once

#include <string_view>

// "nuvel.log": the record of the online work, one entry a line.
namespace nuvel {

bool IsDebugLogOpen();
// Raises XError when the file cannot be opened, or when its name is a link or names no regular
// file.
void OpenDebugLog();
void CloseDebugLog();
void ToggleDebugLog();
// Does nothing while the log is closed. An entry that the disk does not take is lost.
void WriteDebugLog(std::string_view text);
// Appends the entry even while the log is closed: for what must stay on record, as what could not
// be kept when nobody is at the screen.
void RecordInLog(std::string_view text);

}  // namespace nuvel
