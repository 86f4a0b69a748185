#pragma once

#include <string>
#include <vector>

namespace nuvel {

// The names in a directory, sorted; none when it cannot be read.
std::vector<std::string> NamesInDirectory(const std::string& directory);

}  // namespace nuvel
