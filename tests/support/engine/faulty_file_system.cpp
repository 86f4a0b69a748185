/*
 * Makes a chosen file operation fail and repeats a piece of work with the failure at each point in
 * turn. The overrides that would change a file ask Permit, which counts the operation, and pass it
 * on to FileSystem only when allowed. ForEveryFileFault raises the failing number until a run ends
 * before reaching it, so nobody has to know how many operations the work does.
 */
#include "support/engine/faulty_file_system.h"

#include <gtest/gtest.h>

#include "core/base/format.h"
#include "core/base/xerror.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

// The two are independent: the work may meet the fault and deal with it without raising.
struct Outcome {
  bool faultCame = false;
  bool raised = false;
};

// The faulty files live only until the return, so whatever the caller checks next meets sound
// ones. An exception other than XError passes through.
Outcome RunWithFault(int failingOperation, Fault fault, const std::function<void()>& work) {
  const FaultyFileSystem files(failingOperation, fault);
  try {
    work();
    return {files.HasFailed(), false};
  } catch (const XError&) {
    return {files.HasFailed(), true};
  }
}

}  // namespace

// Must be called once per operation, as each call counts. With failing operation 3, FailOnce
// refuses the third alone, while StopThere refuses the third and those after it.
bool FaultyFileSystem::Permit() {
  ++operations_;
  return fault_ == Fault::StopThere ? !HasFailed() : operations_ != failingOperation_;
}

// Opening for reading short-circuits before Permit and so takes no number.
int FaultyFileSystem::Open(const std::string& path, OpenMode mode, int permissions) {
  return mode == OpenMode::Read || Permit() ? FileSystem::Open(path, mode, permissions) : -1;
}

int FaultyFileSystem::OpenTemporary() { return Permit() ? FileSystem::OpenTemporary() : -1; }

bool FaultyFileSystem::Write(int file, int64_t offset, const void* bytes, size_t size) {
  if (Permit()) return FileSystem::Write(file, offset, bytes, size);
  // Only bytes past the present end count as growth. For a file of 100 bytes, 30 bytes at offset
  // 90 grow it by 20; 30 - 21 / 2 = 20 bytes go out and the file ends at 110. Rounding up makes a
  // growth of one byte lose that byte.
  const int64_t growth = offset + static_cast<int64_t>(size) - std::max(offset, Length(file));
  // Under StopThere the later writes have a higher count and leave nothing behind.
  if (operations_ == failingOperation_ && growth > 0) {
    FileSystem::Write(file, offset, bytes, size - (growth + 1) / 2);
  }
  return false;
}

bool FaultyFileSystem::Truncate(int file, int64_t length) {
  return Permit() && FileSystem::Truncate(file, length);
}

// No test cuts the power, so the disk need not be waited for.
bool FaultyFileSystem::Sync(int /*file*/) {
  // Counted before Permit, so a refused sync is in Syncs() too.
  ++syncs_;
  return Permit();
}

bool FaultyFileSystem::SyncDirectoryOf(const std::string& /*path*/) { return Permit(); }

bool FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  return Permit() && FileSystem::Rename(from, to);
}

bool FaultyFileSystem::Remove(const std::string& path) {
  return Permit() && FileSystem::Remove(path);
}

int UnreadableSpot::Open(const std::string& path, OpenMode mode, int permissions) {
  const int file = FileSystem::Open(path, mode, permissions);
  if (file >= 0 && path == path_) files_.insert(file);
  return file;
}

int UnreadableSpot::OpenTemporary() {
  const int file = FileSystem::OpenTemporary();
  if (file >= 0 && path_ == kTemporary) files_.insert(file);
  return file;
}

// The number is forgotten because the system may give it to the next file opened, which would then
// seem unreadable too.
void UnreadableSpot::Close(int file) {
  files_.erase(file);
  FileSystem::Close(file);
}

size_t UnreadableSpot::Read(int file, int64_t offset, void* buffer, size_t size) {
  const bool reachesSpot = offset <= offset_ && offset_ < offset + static_cast<int64_t>(size);
  // With the spot at 100, a read of 50 bytes at 80 is cut to 20, and one at 100 to none. A read
  // that starts at 101 is left whole.
  if (files_.count(file) > 0 && reachesSpot) size = static_cast<size_t>(offset_ - offset);
  return FileSystem::Read(file, offset, buffer, size);
}

void ForEveryFileFault(const std::function<void()>& work,
                       const std::function<void(bool raised)>& verify) {
  const DirectorySnapshot before = TakeSnapshot();
  for (const Fault fault : {Fault::FailOnce, Fault::StopThere}) {
    // Work of four operations gets the fault in rounds 1 to 4 and ends in round 5. A failed check
    // ends the loop, and the other fault is then skipped as well.
    for (int n = 1; !testing::Test::HasFailure(); ++n) {
      SCOPED_TRACE(FormatString("%s at file operation %d",
                                fault == Fault::FailOnce ? "failing" : "stopping", n));
      // Each round must start from the same files, or the Nth operation would not be the same one
      // from round to round.
      RestoreSnapshot(before);
      const Outcome outcome = RunWithFault(n, fault, work);
      verify(outcome.raised);
      if (outcome.faultCame) continue;
      EXPECT_FALSE(outcome.raised) << "raised without a fault";
      // Ending in round 1 means that no operation was ever counted, so the test would have proved
      // nothing.
      EXPECT_GT(n, 1) << "the work changes no file";
      break;
    }
  }
}

}  // namespace nuvel
