#pragma once

#include <string>

namespace nuvel {

// The directory of the start when it holds a "nuvel.ini"; otherwise "nuvel" among the user's data.
std::string ChooseWorkingDirectory();

enum class DirectoryEntry {
  Entered,
  Unusable,
  // Another user could plant links there that the program would write through.
  OwnedByAnother,
  WritableByOthers,
};

// Makes it the current one. What is missing of it is made, for this user alone. Unless the result
// is Entered, nothing may be written there.
DirectoryEntry EnterWorkingDirectory(const std::string& directory);

// Where the program's own file lies, every link followed. Without a trailing separator.
std::string ProgramDirectory();

}  // namespace nuvel
