#include "core/files/blk_file.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <unordered_set>

#include "core/base/format.h"
#include "core/files/alloc_set.h"
#include "core/files/file.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr int kRegions = 512;
constexpr int kRegionBlocks = 4096;  // Its map, then its data blocks.
constexpr BlockNumber kMasterMap = 0;
constexpr size_t kMaxGathered = size_t{256} * 1024;
constexpr uint32_t kFileFull = 0x30130001;
static_assert(int64_t{kRegions} * kRegionBlocks * kBlockSize == kMaxBlockFileLength);

int64_t OffsetOf(BlockNumber block) { return int64_t{block} * kBlockSize; }
int RegionOf(BlockNumber block) { return static_cast<int>((block - 1) / kRegionBlocks); }
BlockNumber MapOf(int region) { return region * kRegionBlocks + 1; }
int BitOf(BlockNumber block) { return static_cast<int>((block - 1) % kRegionBlocks) - 1; }
BlockNumber BlockOf(int region, int bit) { return MapOf(region) + 1 + bit; }

bool IsDataBlock(BlockNumber block) {
  return block != kMasterMap && BitOf(block) >= 0 && RegionOf(block) < kRegions;
}

// Neighbouring blocks in memory.
struct BlockRun {
  BlockNumber End() const { return first + bytes.size() / kBlockSize; }
  bool Holds(BlockNumber block) const { return block >= first && block < End(); }

  // These answer false for a block that is not held.
  bool CopyOut(BlockNumber block, char* buffer) const {
    if (Holds(block)) std::memcpy(buffer, &bytes[OffsetOf(block - first)], kBlockSize);
    return Holds(block);
  }
  bool CopyIn(BlockNumber block, const char* buffer) {
    if (Holds(block)) std::memcpy(&bytes[OffsetOf(block - first)], buffer, kBlockSize);
    return Holds(block);
  }

  BlockNumber first = 0;
  std::string bytes;
};

}  // namespace

class BlkFileX {
 public:
  BlkFileX(const std::string& path, int permissions)
      : file_(path, OpenMode::Update, permissions),
        master_(kRegions, file_, kMasterMap),
        writtenLength_(file_.Length()),
        partialBlock_(writtenLength_ % kBlockSize != 0 ? writtenLength_ / kBlockSize : 0) {}

  int64_t Length() const {
    return std::max(writtenLength_, gathered_.bytes.empty() ? 0 : OffsetOf(gathered_.End()));
  }

  const std::string& Path() const { return file_.Path(); }

  bool IsValid(BlockNumber block) const {
    return IsDataBlock(block) && block < Length() / kBlockSize;
  }

  // A region that neither the file nor memory holds is free but for its claims, and is not made by
  // asking: its map, written by the next flush, would make the file sparse.
  bool IsAllocated(BlockNumber block) {
    if (!IsDataBlock(block)) return false;
    if (!HasRegion(RegionOf(block))) return claimedAhead_.contains(block);
    return Region(RegionOf(block)).Contains(BitOf(block));
  }

  // A claim in a region that is not made yet waits for the region's map.
  void Claim(BlockNumber block) {
    if (IsAllocated(block) || !IsDataBlock(block)) return;
    claimed_.insert(block);
    if (!HasRegion(RegionOf(block))) {
      claimedAhead_.insert(block);
      return;
    }
    AllocSet& map = Region(RegionOf(block));
    map.Mark(BitOf(block));
    if (map.IsFull()) master_.Mark(RegionOf(block));
  }

  bool IsClaimed(BlockNumber block) const { return claimed_.contains(block); }

  BlockNumber Alloc() {
    for (int region = master_.FirstFree(); region >= 0; region = master_.FirstFree()) {
      AllocSet& map = Region(region);
      const int bit = map.Allocate();
      // This also puts right a master map that an interrupted flush left behind its region's.
      if (map.IsFull()) master_.Mark(region);
      if (bit >= 0) return BlockOf(region, bit);
    }
    throw XError(kFileFull, kInternalError,
                 FormatString("The file \"%.400s\" is full.", PathForDisplay(file_.Path())));
  }

  void Release(BlockNumber block) {
    if (!IsDataBlock(block)) return;
    claimed_.erase(block);
    Region(RegionOf(block)).Unmark(BitOf(block));
    master_.Unmark(RegionOf(block));
    ForgetFreeGatheredTail(block);
  }

  bool Read(BlockNumber block, char* buffer) const {
    if (!IsValid(block)) return false;
    return gathered_.CopyOut(block, buffer) || ahead_.CopyOut(block, buffer) ||
           file_.ReadAt(OffsetOf(block), buffer, kBlockSize) == kBlockSize;
  }

  void ReadAhead(BlockNumber first, int count) {
    ahead_.first = first;
    ahead_.bytes.resize(OffsetOf(count));
    ahead_.bytes.resize(file_.ReadAt(OffsetOf(first), ahead_.bytes.data(), ahead_.bytes.size()));
  }

  void Write(BlockNumber block, const char* buffer) {
    modified_ = true;
    if (gathered_.CopyIn(block, buffer)) return;
    if (block != gathered_.End() || gathered_.bytes.size() >= kMaxGathered) WriteGathered();
    if (gathered_.bytes.empty()) gathered_.first = block;
    gathered_.bytes.append(buffer, kBlockSize);
  }

  void WriteNow(BlockNumber block, const char* buffer) {
    ClearPartialBlockFor(block, block + 1);
    file_.WriteAt(OffsetOf(block), {buffer, kBlockSize});
    Wrote(block + 1);
    gathered_.CopyIn(block, buffer);
  }

  void Flush() {
    WriteGathered();
    WriteMap(master_);
    for (auto& region : regionCache_) WriteMap(region.second);
  }

  void Sync() {
    Flush();
    if (!synced_) file_.Sync();
    synced_ = true;
  }

  void Trim() {
    if (!modified_) return;
    WriteGathered();
    const int64_t end = EndOfUsedBlocks();
    if (end < file_.Length()) file_.Truncate(end);
  }

 private:
  // Allocation stays in one region for thousands of blocks: the last one is kept at hand.
  AllocSet& Region(int region) {
    if (region != lastRegion_) {
      const bool isNew = !HasRegion(region);
      lastMap_ =
          &regionCache_.try_emplace(region, kRegionBlocks - 1, file_, MapOf(region)).first->second;
      lastRegion_ = region;
      if (isNew) TakeClaimsAhead(region, *lastMap_);
    }
    return *lastMap_;
  }

  void TakeClaimsAhead(int region, AllocSet& map) {
    const auto first = claimedAhead_.lower_bound(BlockOf(region, 0));
    const auto end = claimedAhead_.lower_bound(MapOf(region + 1));
    for (auto claim = first; claim != end; ++claim) map.Mark(BitOf(*claim));
    claimedAhead_.erase(first, end);
  }

  bool HasRegion(int region) const {
    return MapOf(region) < Length() / kBlockSize || regionCache_.contains(region);
  }

  // When this raises, the blocks stay gathered: no later Flush succeeds without them.
  void WriteGathered() {
    std::string& bytes = gathered_.bytes;
    if (bytes.empty()) return;
    ClearPartialBlockFor(gathered_.first, gathered_.End());
    file_.WriteAt(OffsetOf(gathered_.first), bytes);
    if (bytes.size() >= kMaxGathered / 2) {
      file_.BeginSync(OffsetOf(gathered_.first), static_cast<int64_t>(bytes.size()));
    }
    Wrote(gathered_.End());
    bytes.clear();
  }

  // So blocks that a full disk refused stop being in the way once their streams are given up.
  void ForgetFreeGatheredTail(BlockNumber freed) {
    if (!gathered_.Holds(freed)) return;
    while (!gathered_.bytes.empty() && !IsAllocated(gathered_.End() - 1)) {
      gathered_.bytes.resize(gathered_.bytes.size() - kBlockSize);
    }
  }

  void WriteMap(AllocSet& map) {
    if (!map.IsDirty()) return;
    ClearPartialBlockFor(map.Block(), map.Block() + 1);
    map.Write(file_);
    Wrote(map.Block() + 1);
  }

  // A last block that the file holds only in part cannot be read, and a damaged record may name
  // it: once the file grows past it, what is left of it would read as a block again, and its old
  // numbers could name blocks that new streams hold. It is made zeros before the first write
  // beyond it, unless that write covers it.
  void ClearPartialBlockFor(BlockNumber first, BlockNumber end) {
    if (partialBlock_ == 0 || end <= partialBlock_) return;
    if (first > partialBlock_)
      file_.WriteAt(OffsetOf(partialBlock_), std::string(kBlockSize, '\0'));
    partialBlock_ = 0;
  }

  void Wrote(BlockNumber end) {
    modified_ = true;
    synced_ = false;
    writtenLength_ = std::max(writtenLength_, OffsetOf(end));
    ahead_.bytes.clear();
  }

  int64_t EndOfUsedBlocks() {
    const int64_t lastBlock = std::min<int64_t>(Length() / kBlockSize, MapOf(kRegions)) - 1;
    for (int region = lastBlock > 0 ? RegionOf(lastBlock) : -1; region >= 0; --region) {
      const int bit = Region(region).LastUsed();
      if (bit >= 0) return OffsetOf(BlockOf(region, bit) + 1);
    }
    return OffsetOf(kMasterMap + 1);
  }

  File file_;
  AllocSet master_;
  std::map<int, AllocSet> regionCache_;  // Its maps never move.
  // The blocks that Claim took while the maps called them free, and of them those of regions that
  // neither the file nor memory holds yet.
  std::unordered_set<BlockNumber> claimed_;
  std::set<BlockNumber> claimedAhead_;
  int lastRegion_ = -1;
  AllocSet* lastMap_ = nullptr;
  int64_t writtenLength_;
  BlockNumber partialBlock_;  // 0 when the file ends at the end of a block.
  BlockRun gathered_;         // Not in the file yet.
  BlockRun ahead_;            // As in the file.
  bool modified_ = false;
  bool synced_ = true;
};

BlkFile::BlkFile(const std::string& path, int permissions)
    : file_(std::make_unique<BlkFileX>(path, permissions)) {}

BlkFile::~BlkFile() {
  try {
    file_->Trim();
  } catch (const std::exception&) {
    // Whatever is pointed at has been flushed, and an untrimmed file is only longer.
  }
}

BlockNumber BlkFile::Alloc() { return file_->Alloc(); }

void BlkFile::Free(BlockNumber block) {
  if (file_->IsValid(block)) file_->Release(block);
}

void BlkFile::Release(BlockNumber block) { file_->Release(block); }

bool BlkFile::IsAllocated(BlockNumber block) { return file_->IsAllocated(block); }

bool BlkFile::IsDataBlockInFile(BlockNumber block) const { return file_->IsValid(block); }

void BlkFile::Claim(BlockNumber block) { file_->Claim(block); }

bool BlkFile::IsClaimed(BlockNumber block) const { return file_->IsClaimed(block); }

bool BlkFile::ReadBlock(BlockNumber block, char* buffer) { return file_->Read(block, buffer); }

void BlkFile::ReadAhead(BlockNumber first, int count) { file_->ReadAhead(first, count); }

void BlkFile::WriteBlock(BlockNumber block, const char* buffer) { file_->Write(block, buffer); }

void BlkFile::WriteBlockNow(BlockNumber block, const char* buffer) {
  file_->WriteNow(block, buffer);
}

void BlkFile::Flush() { file_->Flush(); }

void BlkFile::Sync() { file_->Sync(); }

int64_t BlkFile::Length() const { return file_->Length(); }

const std::string& BlkFile::Path() const { return file_->Path(); }

}  // namespace nuvel
