#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/system/file_system.h"

namespace nuvel {

enum class Fault {
  FailOnce,   // One operation fails; later ones work.
  StopThere,  // From that operation on nothing reaches the disk, as after a kill.
};

// Real files, except that the Nth operation that would change one (counted from 1) fails. A failing
// write that would lengthen the file gets half of its new bytes out, as on a full disk.
class FaultyFileSystem : public FileSystem {
 public:
  FaultyFileSystem(int failingOperation, Fault fault)
      : failingOperation_(failingOperation), fault_(fault) {}

  bool HasFailed() const { return operations_ >= failingOperation_; }
  int Syncs() const { return syncs_; }

  int Open(const std::string& path, OpenMode mode, int permissions) override;
  int OpenTemporary() override;
  bool Write(int file, int64_t offset, const void* bytes, size_t size) override;
  bool Truncate(int file, int64_t length) override;
  bool Sync(int file) override;
  bool SyncDirectoryOf(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& path) override;

 private:
  bool Permit();

  int failingOperation_;
  Fault fault_;
  int operations_ = 0;
  int syncs_ = 0;
  Seam<FileSystem> seam_{*this};
};

// Real files, except that every read of `path` that reaches byte `offset` stops short before it, as
// on a bad sector. The path kTemporary stands for the nameless files made from then on.
class UnreadableSpot : public FileSystem {
 public:
  static constexpr const char* kTemporary = "nuvel-spool";

  UnreadableSpot(std::string path, int64_t offset) : path_(std::move(path)), offset_(offset) {}

  int Open(const std::string& path, OpenMode mode, int permissions) override;
  int OpenTemporary() override;
  void Close(int file) override;
  size_t Read(int file, int64_t offset, void* buffer, size_t size) override;

 private:
  std::string path_;
  int64_t offset_;
  std::set<int> files_;
  Seam<FileSystem> seam_{*this};
};

// For both faults and every N: puts the working directory back as it is now, runs `work` with the
// Nth operation failing, and then, with sound files again, calls `verify` with whether XError left
// `work`. Each fault's last round is the one in which nothing failed.
void ForEveryFileFault(const std::function<void()>& work,
                       const std::function<void(bool raised)>& verify);

}  // namespace nuvel
