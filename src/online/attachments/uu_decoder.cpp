#include "online/attachments/uu_decoder.h"

#include "core/base/strings.h"
#include "online/attachments/uu_line.h"

namespace nuvel {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsOctal(std::string_view word) { return word.find_first_not_of("01234567") == kNone; }

bool IsCutMark(std::string_view line, std::string_view firstWord) {
  return line.starts_with(firstWord) && (line.find("cut") != kNone || line.find("CUT") != kNone);
}

}  // namespace

void UuDecoder::AddLine(std::string_view line) {
  if (phase_ == Phase::Header && line.empty()) phase_ = Phase::Body;
  if (phase_ != Phase::Body) return;
  if (state_ == State::Decoding) {
    Decode(line);
  } else if (state_ == State::BeforeBegin) {
    LookForBegin(line);
  }
}

void UuDecoder::LookForBegin(std::string_view line) {
  if (!line.starts_with("begin ")) return;
  const std::vector<std::string_view> words = SplitWords(line, " \t\r\n\v\f");
  if (words.size() < 3 || !IsOctal(words[1])) return;
  state_ = State::Decoding;
  sink_->BeginFile(words[2]);
}

void UuDecoder::Decode(std::string_view line) {
  if (line == "end") {
    state_ = State::Ended;
  } else if (IsCutMark(line, "END")) {
    phase_ = Phase::Skipped;
  } else if (!IsCutMark(line, "BEGIN")) {
    char bytes[kUuLineBytes];
    const size_t count = UuDecodeLine(line, bytes);
    if (count > 0) sink_->WriteBytes({bytes, count});
  }
}

}  // namespace nuvel
