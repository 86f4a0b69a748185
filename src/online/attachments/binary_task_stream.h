#pragma once

#include <optional>
#include <string>

#include "online/attachments/attachment_file.h"
#include "online/attachments/uu_decoder.h"
#include "online/tasks/task_stream.h"

namespace nuvel {

// Decodes articles, one after another, into a file of a directory; then those of the next file.
class BinaryTaskStream : public TaskStream, private UuDecoder::Sink {
 public:
  explicit BinaryTaskStream(std::string directory) : directory_(std::move(directory)) {}

  void NextSection();
  // The path of the file; none when its sections held none. Raises XError when it could not be
  // written, and nothing is left of it then.
  std::optional<std::string> FinishFile();
  void DropFile();

 private:
  void Line(std::string_view text, bool complete) override;
  void BeginFile(std::string_view name) override { file_.emplace(directory_, name); }
  void WriteBytes(std::string_view bytes) override { file_->Write(bytes); }

  std::string directory_;
  UuDecoder decoder_{*this};
  std::optional<AttachmentFile> file_;
};

}  // namespace nuvel
