/*
 * Picks the directory that the program works in, then makes, enters and judges it. The choice
 * looks for a file in the current directory, so it has to come before the entering.
 */
#include "platform/desktop/working_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cstdlib>

#include "platform/desktop/qt_text.h"
#include "platform/system/file_system.h"

namespace nuvel {
namespace {

constexpr int kPrivateDirectory = 0700;

std::string DataHome() {
  const char* chosen = std::getenv("XDG_DATA_HOME");
  // A relative path is passed over, as if the variable were not set.
  if (chosen && chosen[0] == '/') return chosen;
  return PathFromQt(QDir::homePath()) + "/.local/share";
}

}  // namespace

std::string ChooseWorkingDirectory() {
  if (FileSystem::Status("nuvel.ini").kind == FileKind::Regular) {
    return FileSystem::WorkingDirectory();
  }
  return DataHome() + "/nuvel";
}

DirectoryEntry EnterWorkingDirectory(const std::string& directory) {
  // "/a/b" makes "/a", then "/a/b". Results of mkdir are ignored, since it also fails for a
  // directory that exists; chdir shows whether the whole path is there.
  for (size_t end = 0; end != std::string::npos;) {
    end = directory.find('/', end + 1);
    mkdir(directory.substr(0, end).c_str(), kPrivateDirectory);
  }
  // The directory entered is judged, not the one that the name may lead to by now.
  struct stat entered = {};
  if (chdir(directory.c_str()) != 0 || stat(".", &entered) != 0) return DirectoryEntry::Unusable;
  if (entered.st_uid != geteuid()) return DirectoryEntry::OwnedByAnother;
  if ((entered.st_mode & (S_IWGRP | S_IWOTH)) != 0) return DirectoryEntry::WritableByOthers;
  return DirectoryEntry::Entered;
}

std::string ProgramDirectory() {
  const std::string program = FileSystem::Resolve("/proc/self/exe");
  return program.substr(0, program.rfind('/'));
}

}  // namespace nuvel
