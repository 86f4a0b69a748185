#include "online/attachments/binary_task_stream.h"

namespace nuvel {

void BinaryTaskStream::NextSection() {
  Reset();
  decoder_.NextArticle();
}

std::optional<std::string> BinaryTaskStream::FinishFile() {
  std::optional<std::string> path;
  if (file_) path = file_->Commit();
  DropFile();
  return path;
}

void BinaryTaskStream::DropFile() {
  Reset();
  decoder_ = UuDecoder(*this);
  file_.reset();
}

void BinaryTaskStream::Line(std::string_view text, bool complete) {
  if (complete && IsWholeLine()) decoder_.AddLine(text);
}

}  // namespace nuvel
