/*
 * Finds a file below a directory from a path written for another system. LocateFile splits the
 * path into names and FindBelow follows them down, with FindName matching one name at a time
 * against what the directory holds.
 */
#include "app/setup/dos_path.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/base/strings.h"
#include "core/files/file_path.h"
#include "platform/system/charset.h"
#include "platform/system/file_system.h"

namespace nuvel {
namespace {

using Names = std::span<const std::string_view>;

std::optional<std::string> FindName(const std::string& directory, std::string_view name) {
  if (name == "." || name == "..") return std::string(name);
  const std::vector<std::string> present = FileSystem::NamesIn(directory);
  // An exact match wins over one that differs in case. The binary search needs NamesIn to return
  // sorted names.
  if (std::binary_search(present.begin(), present.end(), name)) return std::string(name);
  for (const std::string& candidate : present) {
    if (EqualIgnoringCase(PathForDisplay(candidate), name)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> FindBelow(std::string path, Names names) {
  for (const std::string_view name : names) {
    const auto found = FindName(path, name);
    if (!found) return std::nullopt;
    path = AddTrailingSlash(path) + *found;
  }
  if (FilePath(path).Exists() != FileKind::Regular) return std::nullopt;
  return path;
}

}  // namespace

std::string LocateFile(std::string_view directory, std::string_view path) {
  const bool isNative = path.starts_with('/');
  if (isNative && FilePath(path).Exists() == FileKind::Regular) return std::string(path);
  const bool hasDrive = path.size() >= 2 && path[1] == ':';
  const std::vector<std::string_view> names = SplitWords(path.substr(hasDrive ? 2 : 0), "\\/");
  const std::string start = AddTrailingSlash(directory);
  // For C:\News\Data\a.txt this tries News/Data/a.txt, then Data/a.txt, then a.txt; the longest
  // match wins.
  for (size_t skipped = 0; skipped < names.size(); ++skipped) {
    if (const auto found = FindBelow(start, Names(names).subspan(skipped))) return *found;
  }
  // A native path comes back unchanged; for others the expected place is the last name directly in
  // the directory.
  return isNative || names.empty() ? std::string(path) : start + std::string(names.back());
}

}  // namespace nuvel
