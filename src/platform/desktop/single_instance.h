#pragma once

#include <QSocketNotifier>
#include <functional>

#include "platform/system/descriptor.h"

namespace nuvel {

// Why the lock file, which keeps a second program from the same files, cannot serve.
enum class LockProblem {
  None,
  NotOpened,  // It is there but may not be opened, as when another user owns it.
  NotMade,    // The directory does not let it be made.
  Folder,     // A folder has its name.
  Link,       // It is a link, which may lead anywhere.
  NotAFile,   // Something other than a regular file has its name.
  NotLocked,  // The lock call failed, though the file system offers locks.
};

struct OpenedLock {
  int file;
  int error;
};

// The claim of one process on the current directory. It ends with the process, however that ends.
// Where the file system offers no lock at all, as on a read-only disk, the process counts as the
// first.
class SingleInstance {
 public:
  static constexpr char kLockFile[] = "nuvel.lock";

  SingleInstance();

  // The program may not start while there is one: it could run beside another on the same files.
  LockProblem Problem() const { return problem_; }
  bool IsFirst() const { return problem_ == LockProblem::None && isFirst_; }
  // For the first: `raise` is called from the event loop whenever a later one asks for it.
  void Listen(std::function<void()> raise);
  // For a later one.
  void RaiseFirst() const;

 private:
  explicit SingleInstance(OpenedLock opened);

  Descriptor lock_;
  Descriptor socket_;
  LockProblem problem_ = LockProblem::None;
  bool isFirst_ = false;
  QSocketNotifier notifier_{QSocketNotifier::Read};
};

}  // namespace nuvel
