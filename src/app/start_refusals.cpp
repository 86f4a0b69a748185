#include "app/start_refusals.h"

#include "core/base/format.h"
#include "core/base/message_box.h"
#include "core/base/strings.h"

namespace nuvel {
namespace {

// `command` has one "%s" for the quoted path that it mends; none is given when it is empty.
void Refuse(const std::string& text, const char* command, const std::string& commandPath) {
  const bool mends = *command != '\0';
  MessageBoxNative(
      MB_ICONSTOP,
      mends ? text + "\r\n\r\n" + FormatWhole(command, ShellQuoted(commandPath)) : text);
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
  for (const auto& refusal : kRefusals) {
    if (refusal.entry != entry) continue;
    Refuse(FormatWhole(refusal.format, directory), refusal.command, directory);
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
    Refuse(text, refusal.command, problem == LockProblem::NotMade ? directory : lockFile);
  }
}

}  // namespace nuvel
