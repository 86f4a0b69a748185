/*
 * Gives a test its own working directory, with settings and time formats loaded afresh, and reads
 * and writes whole files in it byte for byte. The current directory belongs to the whole process,
 * so nested workspaces must end in reverse order: each goes back to the directory it found.
 */
#include "support/engine/workspace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/strings.h"
#include "core/settings/settings.h"
#include "core/time/win_change.h"
#include "core/time/zoned_time.h"
#include "store/groups/group_props.h"

namespace nuvel {

namespace fs = std::filesystem;

Workspace::Workspace() : previous_(fs::current_path()) {
  std::string name = fs::temp_directory_path() / "nuvel-test-XXXXXX";
  // mkdtemp writes the final name over the X's in place, so `name` is the real folder from here
  // on.
  if (!mkdtemp(name.data())) throw std::runtime_error("Cannot make " + name);
  // Resolves symbolic links, so that the path agrees with what the system reports as the current
  // directory.
  path_ = fs::canonical(name);
  Enter();
}

Workspace::Workspace(const std::string& folder) : previous_(fs::current_path()), owned_(false) {
  fs::create_directories(folder);
  path_ = fs::canonical(folder);
  Enter();
}

void Workspace::Enter() {
  fs::current_path(path_);
  // A file that is already there stays, so a second workspace on the same folder keeps its
  // formats.
  if (!fs::exists("win.ini")) {
    PutFile("win.ini",
            "[intl]\r\nsShortDate=M/d/yy\r\niTime=0\r\niTLZero=0\r\nsTime=:\r\n"
            "s1159=AM\r\ns2359=PM\r\n");
  }
  // These come after the change of directory and the writing of "win.ini", so that they work from
  // this folder and not from an earlier one.
  InitSettingsFile();
  DefGroupProps::Reload();
  AbsDateStatics::Reload();
  NotifyWinChange();
}

Workspace::~Workspace() {
  // A destructor must not throw, so errors are dropped. The directory is left before it is
  // removed.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  if (owned_) fs::remove_all(path_, ignored);
}

std::string FileBytes(const std::string& path) {
  std::ostringstream bytes;
  // With nothing to copy this only sets the fail bit of `bytes`, which still yields an empty
  // string.
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void PutFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

DirectorySnapshot TakeSnapshot() {
  DirectorySnapshot snapshot;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    if (entry.is_regular_file()) snapshot[entry.path().filename()] = FileBytes(entry.path());
  }
  return snapshot;
}

void RestoreSnapshot(const DirectorySnapshot& snapshot) {
  // Clears files made since the snapshot, which writing the old ones back would leave. Subfolders
  // are neither stored nor removed.
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    if (entry.is_regular_file()) fs::remove(entry.path());
  }
  for (const auto& [name, bytes] : snapshot) PutFile(name, bytes);
}

std::string Hex(std::string_view digits) {
  std::string bytes;
  for (const std::string_view word : SplitWords(digits, " \n")) {
    // Digits pair up within a word, so "7CC7 0A" gives three bytes. A single last digit stands
    // alone: "7" is 07.
    for (size_t at = 0; at < word.size(); at += 2) {
      bytes += static_cast<char>(std::stoi(std::string(word.substr(at, 2)), nullptr, 16));
    }
  }
  return bytes;
}

std::string ProjectFile(std::string_view relativePath) {
  return fs::path(NUVEL_SOURCE_DIR) / relativePath;
}

}  // namespace nuvel
