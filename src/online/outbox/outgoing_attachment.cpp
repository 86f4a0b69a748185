/*
 * Uuencodes a file in parts, reading one part at a time from disk. The length and the division are
 * fixed in the constructor, and WritePart works out its byte range from the part number alone, so
 * no position is kept between calls. The begin line goes into part 1 and the end line into the
 * last part.
 */
#include "online/outbox/outgoing_attachment.h"

#include <algorithm>
#include <ostream>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/files/file_path.h"
#include "core/settings/settings.h"
#include "online/attachments/uu_line.h"
#include "online/outbox/wire_text.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr uint32_t kAttachmentUnreadable = 0x101683E6;
constexpr int kFewestLinesInPart = 100;
constexpr int64_t kChunkSize = int64_t{512} * kUuLineBytes;

XError AttachmentError(std::string_view format, const std::string& path) {
  return {kAttachmentUnreadable, kInternalError, FormatString(format, PathForDisplay(path))};
}

int64_t PartSize(int64_t fileSize) {
  // One part for the whole file. The minimum of 1 keeps PartCount from dividing by zero when the
  // file is empty.
  if (GetIntSetting(SettingId::AttachmentPartitionMode) != 0) return std::max<int64_t>(fileSize, 1);
  const int64_t lines =
      std::max(GetIntSetting(SettingId::AttachmentPartitionLines), kFewestLinesInPart);
  // A whole number of full lines, so that only the last part can end in a short line.
  return lines * kUuLineBytes;
}

}  // namespace

OutgoingAttachment::OutgoingAttachment(const std::string& path)
    : file_(path, OpenMode::Read),
      name_(OnOneLine(AsciiLower(PathForDisplay(FilePath(path).NameExt())))),
      size_(file_.Length()),
      partSize_(PartSize(size_)) {
  if (!file_.IsOpen()) throw AttachmentError("Unable to open attachment file \"%.400s\".", path);
}

int64_t OutgoingAttachment::PartCount() const {
  // Rounds up: 250 lines of data at 100 lines a part make 3 parts. An empty file still has one
  // part, for its begin and end lines.
  return std::max<int64_t>((size_ + partSize_ - 1) / partSize_, 1);
}

void OutgoingAttachment::WritePart(std::ostream& out, int64_t part) const {
  if (part == 1) {
    const std::string mode = OnOneLine(GetStringSetting(SettingId::AttachmentFileMode));
    WriteWireLine(out, FormatWhole("begin %s %s", mode, name_));
  }
  WriteRange(out, (part - 1) * partSize_, std::min(part * partSize_, size_));
  if (part == PartCount()) {
    WriteWireLine(out, UuEncodeLine({}));
    WriteWireLine(out, "end");
  }
}

void OutgoingAttachment::WriteRange(std::ostream& out, int64_t begin, int64_t end) const {
  for (int64_t offset = begin; offset < end; offset += kChunkSize) {
    const auto wanted = static_cast<size_t>(std::min(kChunkSize, end - offset));
    const std::string chunk = file_.ReadAt(offset, wanted);
    // size_ dates from the opening, so a file that has shrunk since gives too few bytes here.
    // Earlier chunks of the part are already in the stream by then.
    if (chunk.size() < wanted) {
      throw AttachmentError("Unable to read attachment file \"%.400s\".", file_.Path());
    }
    for (size_t at = 0; at < wanted; at += kUuLineBytes) {
      WriteWireLine(out, UuEncodeLine(std::string_view(chunk).substr(at, kUuLineBytes)));
    }
  }
}

}  // namespace nuvel
