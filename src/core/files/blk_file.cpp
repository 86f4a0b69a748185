#include "core/files/blk_file.h"

#include <algorithm>
#include <cstring>
#include <map>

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

int64_t OffsetOf(BlockNumber block) { return int64_t{block} * kBlockSize; }
int RegionOf(BlockNumber block) { return static_cast<int>((block - 1) / kRegionBlocks); }
BlockNumber MapOf(int region) { return region * kRegionBlocks + 1; }
int BitOf(BlockNumber block) { return static_cast<int>((block - 1) % kRegionBlocks) - 1; }
BlockNumber BlockOf(int region, int bit) { return MapOf(region) + 1 + bit; }

bool IsDataBlock(BlockNumber block) {
  return block != kMasterMap && BitOf(block) >= 0 && RegionOf(block) < kRegions;
}

}  // namespace

class BlkFileX {
 public:
  BlkFileX(const std::string& path, int permissions)
      : file_(path, OpenMode::Update, permissions),
        master_(kRegions, file_, kMasterMap),
        writtenLength_(file_.Length()) {}

  int64_t Length() const { return std::max(writtenLength_, gathered_.empty() ? 0 : GatheredEnd()); }

  bool IsValid(BlockNumber block) const {
    return IsDataBlock(block) && block < Length() / kBlockSize;
  }

  bool IsAllocated(BlockNumber block) {
    return IsDataBlock(block) && Region(RegionOf(block)).Contains(BitOf(block));
  }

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
    Region(RegionOf(block)).Unmark(BitOf(block));
    master_.Unmark(RegionOf(block));
    ForgetFreeGatheredTail(block);
  }

  int Read(BlockNumber first, int count, char* buffer) {
    const int64_t start = OffsetOf(first);
    const int64_t end = std::min(start + OffsetOf(count), Length());
    if (end <= start) return 0;
    int64_t reached = start;
    if (!IsGathered(first) || end > GatheredEnd()) {
      reached += static_cast<int64_t>(file_.ReadAt(start, buffer, end - start));
    }
    const int64_t from = std::max(start, gatheredStart_);
    const int64_t to = std::min(end, GatheredEnd());
    if (from < to) {
      if (reached < from) std::memset(buffer + (reached - start), 0, from - reached);
      gathered_.copy(buffer + (from - start), to - from, from - gatheredStart_);
      reached = std::max(reached, to);
    }
    return static_cast<int>((reached - start) / kBlockSize);
  }

  void Write(BlockNumber block, const char* buffer) {
    modified_ = true;
    if (IsGathered(block)) return Regather(block, buffer);
    if (OffsetOf(block) != GatheredEnd() || gathered_.size() >= kMaxGathered) WriteGathered();
    if (gathered_.empty()) gatheredStart_ = OffsetOf(block);
    gathered_.append(buffer, kBlockSize);
  }

  void WriteNow(BlockNumber block, const char* buffer) {
    file_.WriteAt(OffsetOf(block), {buffer, kBlockSize});
    Wrote(OffsetOf(block + 1));
    if (IsGathered(block)) Regather(block, buffer);
  }

  void Flush() {
    WriteGathered();
    WriteMap(master_);
    for (auto& region : regionCache_) WriteMap(region.second);
  }

  void Sync() {
    Flush();
    file_.Sync();
  }

  void Trim() {
    if (!modified_) return;
    WriteGathered();
    const int64_t end = EndOfUsedBlocks();
    if (end < file_.Length()) file_.Truncate(end);
  }

 private:
  AllocSet& Region(int region) {
    return regionCache_.try_emplace(region, kRegionBlocks - 1, file_, MapOf(region)).first->second;
  }

  int64_t GatheredEnd() const { return gatheredStart_ + static_cast<int64_t>(gathered_.size()); }

  bool IsGathered(BlockNumber block) const {
    return OffsetOf(block) >= gatheredStart_ && OffsetOf(block) < GatheredEnd();
  }

  void Regather(BlockNumber block, const char* buffer) {
    std::memcpy(&gathered_[OffsetOf(block) - gatheredStart_], buffer, kBlockSize);
  }

  // When this raises, the blocks stay gathered: no later Flush succeeds without them.
  void WriteGathered() {
    if (gathered_.empty()) return;
    file_.WriteAt(gatheredStart_, gathered_);
    if (gathered_.size() >= kMaxGathered / 2) {
      file_.BeginSync(gatheredStart_, GatheredEnd() - gatheredStart_);
    }
    Wrote(GatheredEnd());
    gathered_.clear();
  }

  // So blocks that a full disk refused stop being in the way once their streams are given up.
  void ForgetFreeGatheredTail(BlockNumber freed) {
    if (!IsGathered(freed)) return;
    while (!gathered_.empty() && !IsAllocated(GatheredEnd() / kBlockSize - 1)) {
      gathered_.resize(gathered_.size() - kBlockSize);
    }
  }

  void WriteMap(AllocSet& map) {
    if (!map.IsDirty()) return;
    map.Write(file_);
    Wrote(OffsetOf(map.Block() + 1));
  }

  void Wrote(int64_t end) {
    modified_ = true;
    writtenLength_ = std::max(writtenLength_, end);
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
  std::map<int, AllocSet> regionCache_;
  int64_t writtenLength_;
  // A run of neighbouring blocks that is not in the file yet.
  std::string gathered_;
  int64_t gatheredStart_ = 0;
  bool modified_ = false;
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

bool BlkFile::ReadBlock(BlockNumber block, char* buffer) {
  return file_->IsValid(block) && file_->Read(block, 1, buffer) == 1;
}

int BlkFile::ReadBlocks(BlockNumber first, int count, char* buffer) {
  return file_->Read(first, count, buffer);
}

void BlkFile::WriteBlock(BlockNumber block, const char* buffer) { file_->Write(block, buffer); }

void BlkFile::WriteBlockNow(BlockNumber block, const char* buffer) {
  file_->WriteNow(block, buffer);
}

void BlkFile::Flush() { file_->Flush(); }

void BlkFile::Sync() { file_->Sync(); }

int64_t BlkFile::Length() const { return file_->Length(); }

}  // namespace nuvel
