#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/files/file.h"

namespace nuvel {

// The new content of a file that is rewritten whole. It is written beside its place, synced and
// renamed, so that a kill or a full disk leaves the old content or the new, never a mix. A link is
// followed, and without `permissions` an existing file keeps its own.
class FileReplacement {
 public:
  // The file beside has the name of the one that it replaces, followed by this.
  static constexpr std::string_view kSuffix = ".nuvel-new";

  explicit FileReplacement(const std::string& path, std::optional<int> permissions = {});
  // Without a Commit, the old content stays.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Append(std::string_view bytes);
  // Sets the disk to writing what has been appended, so that Commit has less to wait for.
  void StartWriting();
  // When this raises, the old content is still in place. Returns the new file, open for update.
  File Commit();

 private:
  std::string Beside() const { return target_ + std::string(kSuffix); }
  template <typename Step>
  void InNameOfTarget(Step step) const;

  std::string path_;
  std::string target_;
  File file_;
  int64_t length_ = 0;
};

void ReplaceFile(const std::string& path, std::string_view content,
                 std::optional<int> permissions = {});

}  // namespace nuvel
