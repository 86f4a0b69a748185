#include "store/articles/overview_line.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/strings.h"

namespace nuvel {
namespace {

constexpr size_t kNone = std::string_view::npos;
// Where `c` last occurs in the first `end` bytes of `text`. Every merge looks for the last
// reference of every article, and the library's reverse search goes byte by byte.
size_t LastBefore(std::string_view text, char c, size_t end) {
  end = std::min(end, text.size());
  const void* found = end == 0 ? nullptr : memrchr(text.data(), c, end);
  return found ? static_cast<const char*>(found) - text.data() : kNone;
}

// The newest whole references that fit in `room`.
std::string_view NewestReferences(std::string_view references, size_t room) {
  references = references.substr(0, references.rfind('>') + 1);
  const size_t start = references.find('<', references.size() - std::min(room, references.size()));
  return start == kNone ? std::string_view() : references.substr(start);
}

bool HoldsOverlongId(std::string_view references) {
  for (std::string_view id = TakeLastReference(references); !id.empty();
       id = TakeLastReference(references)) {
    if (id.size() > kMaxMessageIdLength) return true;
  }
  return false;
}

}  // namespace

std::string_view TakeField(std::string_view& rest) {
  const std::string_view field = rest.substr(0, rest.find('\t'));
  rest.remove_prefix(std::min(field.size() + 1, rest.size()));
  return field;
}

std::string_view TakeLastReference(std::string_view& references) {
  const size_t close = LastBefore(references, '>', references.size());
  const size_t open = close == kNone ? kNone : LastBefore(references, '<', close);
  if (open == kNone) return {};
  const std::string_view last = references.substr(open, close - open + 1);
  references = references.substr(0, open);
  return last;
}

std::string_view WithoutOverlongIds(std::string_view references, std::string& kept) {
  if (!HoldsOverlongId(references)) return references;
  std::vector<std::string_view> newestFirst;
  for (std::string_view id = TakeLastReference(references); !id.empty();
       id = TakeLastReference(references)) {
    if (id.size() <= kMaxMessageIdLength) newestFirst.push_back(id);
  }
  kept.clear();
  for (auto id = newestFirst.rbegin(); id != newestFirst.rend(); ++id) {
    kept.append(kept.empty() ? "" : " ").append(*id);
  }
  return kept;
}

OverviewLine OverviewLine::Split(std::string_view stored) {
  if (stored.ends_with(kCrLf)) stored.remove_suffix(kCrLf.size());
  return {TakeField(stored), TakeField(stored), TakeField(stored), TakeField(stored)};
}

size_t OverviewLine::Length() const {
  return subject.size() + author.size() + messageId.size() + references.size() + kMinLength;
}

// An id that no news server passes names no article that a reference could name: it keeps no more
// than its first kMaxMessageIdLength bytes where the texts that the user reads need the room.
size_t OverviewLine::RoomForMessageId() const {
  constexpr size_t kRoom = kMaxLength - kMinLength;
  if (messageId.size() <= kMaxMessageIdLength) return kRoom;
  std::string_view older = references;
  const size_t others = subject.size() + author.size() + TakeLastReference(older).size();
  return std::max(kMaxMessageIdLength, kRoom - std::min(kRoom, others));
}

void OverviewLine::Shorten() {
  if (Length() <= kMaxLength) return;
  messageId = messageId.substr(0, RoomForMessageId());
  size_t room = kMaxLength - kMinLength - messageId.size();

  std::string_view older = references;
  const size_t lastLength = std::min(TakeLastReference(older).size(), room);
  const size_t spare = room - std::min(room, subject.size() + author.size());
  references = NewestReferences(references, std::max(spare, lastLength));
  room -= references.size();

  author = author.substr(0, room - std::min(subject.size(), room / 2));
  subject = subject.substr(0, room - author.size());
}

// Each field is copied once, into room that is made at one go: every header of a fetch comes here.
void OverviewLine::Compose(std::string& stored) const {
  stored.resize(Length());
  char* end = stored.data();
  for (const std::string_view field : {subject, author, messageId}) {
    end = std::copy(field.begin(), field.end(), end);
    *end++ = '\t';
  }
  end = std::copy(references.begin(), references.end(), end);
  std::copy(kCrLf.begin(), kCrLf.end(), end);
}

}  // namespace nuvel
