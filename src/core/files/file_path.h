#pragma once

#include <string>
#include <string_view>

#include "platform/system/file_system.h"

namespace nuvel {

// A path in native bytes, and its parts: directory (with its trailing "/"), name, and extension
// (with its "."). Nothing is ever cut. Paths have no drive here.
class FilePath {
 public:
  explicit FilePath(std::string_view path = {}) : path_(path) {}

  const std::string& Path() const { return path_; }
  std::string Dir() const;
  std::string Name() const;
  std::string Ext() const;
  std::string NameExt() const;
  std::string DriveDir() const { return Dir(); }
  bool HasDriveOrDir() const { return !Dir().empty(); }
  FileKind Exists() const { return FileSystem::Status(path_).kind; }

  // With an empty text, only the file name is left.
  void SetDir(std::string_view directory);
  // An empty text stands for the current directory.
  void SetDriveDir(std::string_view directory);
  void SetName(std::string_view name);
  // With or without its ".".
  void SetExt(std::string_view extension);
  void SetNameExt(std::string_view fileName);

 private:
  std::string path_;
};

// An empty text gives "./".
std::string AddTrailingSlash(std::string_view directory);
// The root directory stays "/".
std::string StripTrailingSlash(std::string_view directory);
// Every character but letters, digits and _^$~!#%&-{}@`'() becomes "!".
std::string SanitizeFileName(std::string_view text);
// The working directory, with a trailing "/".
std::string CurrentDirectory();

}  // namespace nuvel
