#pragma once

#include <string>
#include <string_view>

namespace nuvel {

// Where the file is that another program knows as `path`, if its files now lie in `directory`.
// Names match whatever their case. A DOS path has lost its drive, so ever shorter ends of it are
// tried below the directory. When there is no such file, the place where it was expected.
std::string LocateFile(std::string_view directory, std::string_view path);

}  // namespace nuvel
