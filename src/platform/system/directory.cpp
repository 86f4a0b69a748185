/*
 * Lists a directory with readdir, so "." and ".." are among the sorted names; after a failed
 * opendir the loop never runs.
 */
#include "platform/system/directory.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace nuvel {

std::vector<std::string> NamesInDirectory(const std::string& directory) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
  std::vector<std::string> names;
  while (const dirent* entry = listing ? readdir(listing.get()) : nullptr) {
    names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace nuvel
