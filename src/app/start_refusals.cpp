/*
 * Tells the user in a native message box why a start is refused. Each public function looks its
 * reason up in a table of its own, puts the path into the text and, where there is one, adds a
 * shell command on a paragraph of its own. The path stands unchanged in the text but quoted in the
 * command. Both functions return once the box is answered, so the caller has to end the start.
 */
#include "app/start_refusals.h"

#include "core/base/format.h"
#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "platform/system/file_system.h"

namespace nuvel {
namespace {

// A command with one "%s" for the quoted path that it mends.
std::string Mending(const char* command, const std::string& path) {
  // FormatWhole, since FormatString would cut a long path and the command would then name
  // something else.
  return FormatWhole(command, ShellQuoted(path));
}

// Removing the lock file takes a directory that its owner, who runs Nuvel, may write to.
std::string Removal(const char* command, const std::string& lockFile,
                    const std::string& directory) {
  // The owner's write bit of a POSIX mode, in octal. Mode 0755 has it, so the removal stands
  // alone; mode 0555 lacks it, so the chmod goes first.
  constexpr int kOwnerWrites = 0200;
  const std::string removal = Mending(command, lockFile);
  if (FileSystem::Status(directory).permissions & kOwnerWrites) return removal;
  // With "&&" the removal runs only when the chmod has succeeded.
  return Mending("chmod u+w %s", directory) + " && " + removal;
}

// No command is given when it is empty.
void Refuse(const std::string& text, const std::string& command) {
  MessageBoxNative(MB_ICONSTOP, command.empty() ? text : text + "\r\n\r\n" + command);
}

}  // namespace

void RefuseWorkingDirectory(DirectoryEntry entry, const std::string& directory) {
  static constexpr struct {
    DirectoryEntry entry;
    const char* format;
    const char* command;
  } kRefusals[] = {
      {DirectoryEntry::Unusable, "Unable to use directory \"%s\".", ""},
      {DirectoryEntry::OwnedByAnother,
       "Nuvel does not keep its files in \"%s\", since the directory belongs to another "
       "user.\r\n\r\nStart Nuvel in a directory of your own.",
       ""},
      {DirectoryEntry::WritableByOthers,
       "Nuvel does not keep its files in \"%s\", since other users can write to the "
       "directory.\r\n\r\nTo let only yourself write there, run:",
       "chmod go-w %s"},
  };
  // A value without a row runs through the loop and shows no box.
  for (const auto& refusal : kRefusals) {
    if (refusal.entry != entry) continue;
    Refuse(FormatWhole(refusal.format, directory),
           *refusal.command ? Mending(refusal.command, directory) : "");
  }
}

void RefuseLock(LockProblem problem, const std::string& directory) {
  static constexpr struct {
    LockProblem problem;
    const char* why;
    const char* command;
  } kRefusals[] = {
      {LockProblem::NotOpened, "it cannot be opened: it may belong to another user", "rm -f %s"},
      {LockProblem::NotMade, "it cannot be made in the directory", "chmod u+w %s"},
      {LockProblem::Folder, "a folder has its name", "rmdir %s"},
      {LockProblem::Link, "it is a link", "rm -f %s"},
      {LockProblem::NotAFile, "it is not a regular file", "rm -f %s"},
      {LockProblem::NotLocked, "it cannot be locked", "rm -f %s"},
  };
  const std::string lockFile = directory + "/" + SingleInstance::kLockFile;
  for (const auto& refusal : kRefusals) {
    if (refusal.problem != problem) continue;
    const std::string text = FormatWhole(
        "Nuvel cannot use its lock file \"%s\", which keeps a second Nuvel from working on the "
        "same files, since %s.\r\n\r\nWhen no Nuvel runs in this directory, run this and start "
        "Nuvel again:",
        lockFile, refusal.why);
    // For NotMade there is no lock file to remove, so the command makes the directory writable.
    // The other problems lie in what has the lock file's name.
    Refuse(text, problem == LockProblem::NotMade ? Mending(refusal.command, directory)
                                                 : Removal(refusal.command, lockFile, directory));
  }
}

}  // namespace nuvel
