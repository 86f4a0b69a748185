#include "core/files/stream_owners.h"

#include <algorithm>

#include "core/files/stream_file.h"

namespace nuvel {
namespace {

// In the table of which whole stream holds a block: none yet, or more than one.
constexpr uint32_t kNoStream = 0;
constexpr uint32_t kSharedBlock = UINT32_MAX;

}  // namespace

// Every stream is judged before any block is claimed: a claim would make a later stream's block
// that the maps call free look used.
StreamOwners::StreamOwners(BlkFile& file, std::span<const NamedStream> streams) {
  starts_.reserve(streams.size() + 1);
  whole_.reserve(streams.size());
  sound_.reserve(streams.size());
  starts_.push_back(0);
  for (const NamedStream& stream : streams) ReadStream(file, stream);
  for (int index = 0; index < Count(); ++index) {
    if (IsSound(index)) continue;
    for (const BlockNumber block : BlocksOf(index)) file.Claim(block);
  }
  JudgeOwners();
}

void StreamOwners::ReadStream(BlkFile& file, const NamedStream& stream) {
  const size_t start = blocks_.size();
  blocks_.push_back(stream.first);
  std::optional<size_t> length = stream.length;
  bool isReadable = true;
  if (!length || *length > StreamFile::kInlineSize) {
    const std::optional<size_t> given = StreamFile::AppendChain(file, stream.first, blocks_);
    isReadable = given && StreamFile::IsTrueLength(*given, stream.length);
    length = given;
  }
  const std::span<const BlockNumber> chain(blocks_.begin() + start, blocks_.end());
  const auto isInFile = [&](BlockNumber block) { return file.IsDataBlockInFile(block); };
  const auto isInUse = [&](BlockNumber block) { return file.IsAllocated(block); };
  whole_.push_back(isReadable && chain.size() == 1 + StreamFile::BlocksBehindLength(*length) &&
                   std::ranges::all_of(chain, isInFile));
  sound_.push_back(whole_.back() && std::ranges::all_of(chain, isInUse));
  starts_.push_back(blocks_.size());
}

// Two records that name one stream, or two streams that meet in a block, leave no way to tell
// whose the blocks are; so neither is trusted with them. A stream that the maps call free in part
// still tells where its blocks are.
void StreamOwners::JudgeOwners() {
  BlockNumber last = 0;
  for (int index = 0; index < Count(); ++index) {
    if (IsWhole(index)) last = std::max(last, std::ranges::max(BlocksOf(index)));
  }
  std::vector<uint32_t> holders(size_t{last} + 1, kNoStream);
  for (int index = 0; index < Count(); ++index) {
    if (!IsWhole(index)) continue;
    for (const BlockNumber block : BlocksOf(index)) {
      holders[block] = holders[block] == kNoStream ? index + 1 : kSharedBlock;
    }
  }
  own_.reserve(sound_.size());
  for (int index = 0; index < Count(); ++index) {
    own_.push_back(IsSound(index) && std::ranges::none_of(BlocksOf(index), [&](BlockNumber block) {
                     return holders[block] == kSharedBlock;
                   }));
  }
}

std::span<const BlockNumber> StreamOwners::BlocksOf(int index) const {
  return {blocks_.begin() + starts_[index], blocks_.begin() + starts_[index + 1]};
}

}  // namespace nuvel
