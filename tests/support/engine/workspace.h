#pragma once

#include <map>
#include <string>
#include <string_view>

namespace nuvel {

// A fresh working directory with a default "nuvel.ini", for as long as it lives. Its "win.ini" pins
// the date and time formats to M/d/yy and the 12-hour clock, whatever the machine's locale.
class Workspace {
 public:
  Workspace();
  // Works in `folder`, made when missing, and leaves it as it is at the end.
  explicit Workspace(const std::string& folder);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // Absolute, without a trailing separator.
  const std::string& Path() const { return path_; }

 private:
  void Enter();

  std::string previous_;
  std::string path_;
  bool owned_ = true;
};

// These go past the file seam. A missing file is empty.
std::string FileBytes(const std::string& path);
void PutFile(const std::string& path, std::string_view bytes);

// The files of the working directory, by name.
using DirectorySnapshot = std::map<std::string, std::string>;
DirectorySnapshot TakeSnapshot();
void RestoreSnapshot(const DirectorySnapshot& snapshot);

// Hex("7C C7") is those two bytes.
std::string Hex(std::string_view digits);

// The absolute path of a file of the project.
std::string ProjectFile(std::string_view relativePath);

}  // namespace nuvel
