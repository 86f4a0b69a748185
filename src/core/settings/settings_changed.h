#pragma once

#include "core/base/set_n.h"
#include "platform/system/notice.h"

namespace nuvel {

// Sent with the result of FlushSettings. The main window subscribes first, so it has reloaded the
// time zone by the time the other windows hear of the change.
inline Notice<SetN> WM_SETTINGS_CHANGED;

// Flushes the settings and sends their numbers. The windows follow the table also when the file
// cannot be written: the error is raised after the notice, and the next flush writes them.
void FlushAndAnnounceSettings();

}  // namespace nuvel
