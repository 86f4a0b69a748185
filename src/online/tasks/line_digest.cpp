#include "online/tasks/line_digest.h"

#include <algorithm>

namespace nuvel {

void LineDigest::Add(std::string_view piece) {
  for (;;) {
    const bool isLast = std::ssize(fields_) >= shape_.fields;
    const size_t end = isLast ? std::string_view::npos : piece.find(shape_.separator);
    AddToField(piece.substr(0, end));
    if (end == std::string_view::npos) return;
    fields_.emplace_back();
    piece.remove_prefix(end + 1);
  }
}

void LineDigest::AddToField(std::string_view bytes) {
  std::string& field = fields_.back();
  if (std::ssize(fields_) - 1 != shape_.tailField) {
    field.append(bytes.substr(0, kKeptPerField - std::min(kKeptPerField, field.size())));
    return;
  }
  if (bytes.size() >= kKeptPerField) bytes.remove_prefix(bytes.size() - kKeptPerField);
  const size_t total = field.size() + bytes.size();
  if (total > kKeptPerField) field.erase(0, total - kKeptPerField);
  field += bytes;
}

std::string LineDigest::Take() {
  std::string line = std::move(fields_.front());
  for (size_t field = 1; field < fields_.size(); ++field) {
    line += shape_.separator;
    line += fields_[field];
  }
  fields_.assign(1, {});
  return line;
}

}  // namespace nuvel
