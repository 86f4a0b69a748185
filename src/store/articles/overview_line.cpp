#include "store/articles/overview_line.h"

#include <algorithm>

#include "core/base/strings.h"

namespace nuvel {
namespace {

constexpr size_t kNone = std::string_view::npos;

// The newest whole references that fit in `room`.
std::string_view NewestReferences(std::string_view references, size_t room) {
  references = references.substr(0, references.rfind('>') + 1);
  const size_t start = references.find('<', references.size() - std::min(room, references.size()));
  return start == kNone ? std::string_view() : references.substr(start);
}

}  // namespace

std::string_view TakeField(std::string_view& rest) {
  const std::string_view field = rest.substr(0, rest.find('\t'));
  rest.remove_prefix(std::min(field.size() + 1, rest.size()));
  return field;
}

std::string_view TakeLastReference(std::string_view& references) {
  const size_t close = references.rfind('>');
  const size_t open = close == kNone ? kNone : references.rfind('<', close);
  if (open == kNone) return {};
  const std::string_view last = references.substr(open, close - open + 1);
  references = references.substr(0, open);
  return last;
}

OverviewLine OverviewLine::Split(std::string_view stored) {
  if (stored.ends_with(kCrLf)) stored.remove_suffix(kCrLf.size());
  return {TakeField(stored), TakeField(stored), TakeField(stored), TakeField(stored)};
}

size_t OverviewLine::Length() const {
  return subject.size() + author.size() + messageId.size() + references.size() + kMinLength;
}

void OverviewLine::Shorten() {
  if (Length() <= kMaxLength) return;
  messageId = messageId.substr(0, kMaxLength - kMinLength);
  size_t room = kMaxLength - kMinLength - messageId.size();

  std::string_view older = references;
  const size_t lastLength = std::min(TakeLastReference(older).size(), room);
  const size_t spare = room - std::min(room, subject.size() + author.size());
  references = NewestReferences(references, std::max(spare, lastLength));
  room -= references.size();

  author = author.substr(0, room - std::min(subject.size(), room / 2));
  subject = subject.substr(0, room - author.size());
}

void OverviewLine::Compose(std::string& stored) const {
  stored.assign(subject) += '\t';
  stored.append(author) += '\t';
  stored.append(messageId) += '\t';
  stored.append(references).append(kCrLf);
}

}  // namespace nuvel
