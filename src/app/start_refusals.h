#pragma once

#include <string>

#include "platform/desktop/single_instance.h"
#include "platform/desktop/working_directory.h"

// The boxes of a start that is refused before anything is written. Each names the file or folder
// as the file system names it, and gives a command that mends it when copied as it stands.
namespace nuvel {

void RefuseWorkingDirectory(DirectoryEntry entry, const std::string& directory);
void RefuseLock(LockProblem problem, const std::string& directory);

}  // namespace nuvel
