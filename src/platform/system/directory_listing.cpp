/*
 * Collects a directory's entry names with the error-code overloads of std::filesystem, so an
 * unreadable directory gives an empty list.
 */
#include <filesystem>

#include "platform/system/file_system.h"

namespace nuvel {

std::vector<std::string> FileSystem::NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  return names;
}

}  // namespace nuvel
