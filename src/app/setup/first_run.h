#pragma once

namespace nuvel {

enum class SetupResult { Exit, GoOn, GetGroupList };

// Asks for the settings that the program cannot work without, unless a news server is configured.
SetupResult RunFirstRunSetup();

}  // namespace nuvel
