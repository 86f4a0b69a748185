#pragma once

namespace nuvel {

// Whether Scroll Lock is on. The desktop does not tell, so the program counts the presses of the
// key in all of its windows from the first call on, and starts with it off.
bool IsScrollLockOn();

}  // namespace nuvel
