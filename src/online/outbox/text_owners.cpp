#include "online/outbox/text_owners.h"

#include <algorithm>

#include "core/files/stream_file.h"

namespace nuvel {

TextOwners::TextOwners(BlkFile& texts, const std::vector<OutBoxRec>& records) {
  for (const OutBoxRec& record : records) {
    keys_.push_back(record.key);
    if (++namers_[record.key] == 1) texts_.emplace(record.key, ReadText(texts, record.key));
  }
  for (const auto& [key, text] : texts_) {
    if (!text.isSound) continue;
    for (const BlockNumber block : text.blocks) holders_.emplace(block, key);
  }
}

// A text is sound when the map holds each of its blocks in use and its chain can be followed to
// its length.
TextOwners::Text TextOwners::ReadText(BlkFile& texts, uint32_t key) {
  Text text;
  if (!texts.IsAllocated(key)) return text;
  const size_t length = IStreamFile(texts, key).Length();
  text.blocks = StreamFile::BlocksBehind(texts, key);
  text.blocks.insert(text.blocks.begin(), key);
  const auto isUsed = [&](BlockNumber block) { return texts.IsAllocated(block); };
  text.isSound = length > 0 && text.blocks.size() == 1 + StreamFile::BlocksBehindLength(length) &&
                 std::ranges::all_of(text.blocks, isUsed);
  return text;
}

bool TextOwners::IsHeldByAnother(BlockNumber block, uint32_t key) const {
  const auto [first, last] = holders_.equal_range(block);
  return std::any_of(first, last, [&](const auto& holder) { return holder.second != key; });
}

bool TextOwners::HeadsText(uint32_t key) const {
  const auto text = texts_.find(key);
  return text != texts_.end() && text->second.isSound && !IsHeldByAnother(key, key);
}

bool TextOwners::OwnsText(int index) const {
  const uint32_t key = keys_[index];
  if (namers_.at(key) > 1 || !HeadsText(key)) return false;
  return std::ranges::none_of(BlocksOf(key),
                              [&](BlockNumber block) { return IsHeldByAnother(block, key); });
}

const std::vector<BlockNumber>& TextOwners::BlocksOf(uint32_t key) const {
  static const std::vector<BlockNumber> kNone;
  const auto text = texts_.find(key);
  return text == texts_.end() ? kNone : text->second.blocks;
}

}  // namespace nuvel
