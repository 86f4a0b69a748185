#pragma once

#include "core/base/set_n.h"
#include "platform/system/notice.h"

namespace nuvel {

// Sent with the result of FlushSettings. The main window subscribes first, so it has reloaded the
// time zone by the time the other windows hear of the change.
inline Notice<SetN> WM_SETTINGS_CHANGED;

}  // namespace nuvel
