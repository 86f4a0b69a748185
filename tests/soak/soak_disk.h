#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/file_system.h"

namespace nuvel {

// Where the soak keeps the program's working directory, on a disk that it can fill up.
class SoakDisk {
 public:
  // A small file system of its own when this process may mount one; otherwise a folder whose
  // programs are told through the environment how much room is left.
  static std::unique_ptr<SoakDisk> Make();
  virtual ~SoakDisk() = default;

  virtual std::string Describe() const = 0;
  // The working directory.
  virtual const std::string& Folder() const = 0;
  // Leaves about `room` bytes free for what the program writes next.
  virtual void Fill(int64_t room) = 0;
  virtual void Empty() = 0;
};

// The file seam of a disk that has `room` bytes left: a write that would grow files past that
// gets what fits out and fails, as on a full disk.
class FullDiskFileSystem : public FileSystem {
 public:
  explicit FullDiskFileSystem(int64_t room) : room_(room) {}

  bool Write(int file, int64_t offset, const void* bytes, size_t size) override;
  bool Truncate(int file, int64_t length) override;

 private:
  int64_t room_;
  Seam<FileSystem> seam_{*this};
};

// Puts a FullDiskFileSystem in place for the whole run when the soak has said so.
std::unique_ptr<FullDiskFileSystem> FullDiskFromEnvironment();

}  // namespace nuvel
