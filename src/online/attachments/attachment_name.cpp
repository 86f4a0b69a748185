#include "online/attachments/attachment_name.h"

#include <algorithm>

#include "core/files/file_path.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr size_t kStemLength = 8;
constexpr size_t kExtensionLength = 3;

// Any of these stems with any of these extensions counts, which covers the temporary and backup
// names as well.
constexpr std::string_view kOwnStems[] = {"nuvel",    "win",    "groups", "grpdat", "grpidx",
                                          "grpprops", "outbox", "sig",    "layout", "zorvi"};
constexpr std::string_view kOwnExtensions[] = {".ini",       ".dat", ".idx", ".tmp", ".bak",
                                               ".nuvel-new", ".log", ".hlp", ".lock"};

template <size_t kCount>
bool IsAmong(const std::string_view (&names)[kCount], std::string_view name) {
  return std::find(names, names + kCount, name) != names + kCount;
}

// Group ids have 24 bits.
bool IsGroupId(std::string_view stem) {
  return stem.size() == kStemLength && stem.starts_with("00") &&
         stem.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

}  // namespace

bool IsOwnFileName(std::string_view fileName) {
  const std::string name = AsciiLower(fileName);
  const std::string stem = name.substr(0, name.find('.'));
  const size_t lastDot = name.rfind('.');
  return lastDot != std::string::npos && IsAmong(kOwnExtensions, name.substr(lastDot)) &&
         (IsAmong(kOwnStems, stem) || IsGroupId(stem));
}

AttachmentName::AttachmentName(std::string_view posted) {
  const size_t dot = std::min(posted.rfind('.'), posted.size());
  stem_ = SanitizeFileName(posted.substr(0, std::min(dot, kStemLength)));
  if (dot + 1 < posted.size()) {
    extension_ = "." + SanitizeFileName(posted.substr(dot + 1, kExtensionLength));
  }
  // No hidden file is planted, and no counter could turn a group's name into a free one.
  if (stem_.empty() || (IsGroupId(stem_) && IsOwnFileName(stem_ + extension_))) {
    stem_.replace(0, 1, "!");
  }
}

std::string AttachmentName::Numbered(int counter) const {
  const std::string digits = counter > 0 ? std::to_string(counter) : "";
  return stem_.substr(0, kStemLength - digits.size()) + digits + extension_;
}

}  // namespace nuvel
