#include "core/files/stream_file.h"

#include <algorithm>
#include <cstring>

#include "core/base/bytes.h"
#include "core/base/xerror.h"
#include "core/files/file.h"

namespace nuvel {
namespace {

// The layout of a stream's first block, and of its further index blocks.
constexpr int kLengthAt = 0;
constexpr int kNextIndexAt = 4;
constexpr int kContentAt = 8;
constexpr int kShortestReadAhead = 16;
constexpr int kEntriesPerIndex = 126;

int EntryAt(int entry) { return kContentAt + entry * static_cast<int>(sizeof(BlockNumber)); }

// None for a stream that cannot be read or whose length cannot be true in any block file. The
// length of the file as it is now is no bound: a damaged stream that it cut short would read on
// once the file grew again, into blocks that no judge saw it name.
std::optional<size_t> ReadHead(BlkFile& file, BlockNumber first, char* head) {
  if (!file.ReadBlock(first, head)) return std::nullopt;
  const auto length = LoadLe<uint32_t>(head + kLengthAt);
  if (length >= kMaxBlockFileLength) return std::nullopt;
  return length;
}

}  // namespace

void StreamFile::Remove(BlkFile& file, BlockNumber first) {
  FreeData(file, first);
  file.Free(first);
}

void StreamFile::FreeData(BlkFile& file, BlockNumber first) {
  for (const BlockNumber block : BlocksBehind(file, first)) file.Free(block);
}

std::vector<BlockNumber> StreamFile::BlocksBehind(BlkFile& file, BlockNumber first) {
  std::vector<BlockNumber> blocks;
  AppendChain(file, first, blocks);
  return blocks;
}

std::optional<size_t> StreamFile::AppendChain(BlkFile& file, BlockNumber first,
                                              std::vector<BlockNumber>& blocks) {
  Block index;
  const std::optional<size_t> length = ReadHead(file, first, index.data());
  if (!length || *length <= kInlineSize) return length;
  std::vector<BlockNumber> indexes = {first};
  for (size_t position = 0; position < *length; position += kBlockSize) {
    const auto entry = static_cast<int>(position / kBlockSize % kEntriesPerIndex);
    if (entry == 0 && position > 0) {
      const auto next = LoadLe<BlockNumber>(&index[kNextIndexAt]);
      blocks.push_back(next);
      // A damaged chain may run in a circle.
      if (std::ranges::find(indexes, next) != indexes.end()) break;
      indexes.push_back(next);
      if (!file.ReadBlock(next, index.data())) break;
    }
    blocks.push_back(LoadLe<BlockNumber>(&index[EntryAt(entry)]));
  }
  return length;
}

size_t StreamFile::BlocksBehindLength(size_t length) {
  if (length <= kInlineSize) return 0;
  const size_t data = (length + kBlockSize - 1) / kBlockSize;
  return data + (data - 1) / kEntriesPerIndex;
}

// A short stream is one block, built here at once: an overview line is stored for every header of
// a fetch, and a writer's three buffers would cost more than the line.
BlockNumber StreamFile::Store(BlkFile& file, std::string_view bytes) {
  if (bytes.size() <= kInlineSize) return StoreInOneBlock(file, bytes);
  OStreamFile stream(file);
  stream.Write(bytes);
  stream.Close();
  return stream.FirstBlock();
}

// The block as a writer leaves it: the length, no index block, the bytes, zeros to its end.
BlockNumber StreamFile::StoreInOneBlock(BlkFile& file, std::string_view bytes) {
  Block head;
  StoreLe<uint32_t>(&head[kLengthAt], static_cast<uint32_t>(bytes.size()));
  StoreLe<BlockNumber>(&head[kNextIndexAt], 0);
  char* const content = head.data() + kContentAt;
  std::memcpy(content, bytes.data(), bytes.size());
  std::memset(content + bytes.size(), 0, kInlineSize - bytes.size());
  const BlockNumber first = file.Alloc();
  try {
    file.WriteBlock(first, head.data());
  } catch (...) {
    file.Release(first);
    throw;
  }
  return first;
}

IStreamFile::IStreamFile(BlkFile& file, BlockNumber first, std::optional<size_t> recordedLength)
    : StreamFile(file), recordedLength_(recordedLength) {
  length_ = ReadHead(file, first, index_.data()).value_or(0);
  isInline_ = length_ <= kInlineSize;
}

size_t IStreamFile::Read(char* buffer, size_t n) {
  const size_t start = position_;
  const size_t end = start + std::min(n, length_ - start);
  while (position_ < end) {
    const size_t offset = position_ % kBlockSize;
    if (!isInline_ && offset == 0 && !LoadNextBlock(end - position_)) {
      length_ = position_;
      isCut_ = true;
      break;
    }
    const char* const source = isInline_ ? &index_[kContentAt] : data_.data();
    const size_t piece = std::min(end - position_, kBlockSize - offset);
    std::memcpy(buffer + (position_ - start), source + offset, piece);
    position_ += piece;
  }
  return position_ - start;
}

std::string IStreamFile::Read(size_t n) {
  std::string bytes(std::min(n, length_ - position_), '\0');
  bytes.resize(Read(bytes.data(), bytes.size()));
  return bytes;
}

bool IStreamFile::LoadNextBlock(size_t bytesWanted) {
  if (entriesUsed_ == kEntriesPerIndex) {
    if (!file_.ReadBlock(LoadLe<BlockNumber>(&index_[kNextIndexAt]), index_.data())) return false;
    entriesUsed_ = entriesFetched_ = 0;
  }
  if (entriesUsed_ >= entriesFetched_) ReadAhead(bytesWanted);
  if (!file_.ReadBlock(Entry(entriesUsed_++), data_.data())) return false;
  if (!recordedLength_ && std::ranges::all_of(data_, [](char byte) { return byte == 0; })) {
    readLostBlock_ = true;
  }
  return true;
}

bool IStreamFile::EndsWithItsBlocks() const {
  const auto isZero = [](const char* first, const char* last) {
    return std::all_of(first, last, [](char byte) { return byte == 0; });
  };
  if (LoadLe<BlockNumber>(&index_[kNextIndexAt]) != 0) return false;
  if (isInline_) return isZero(index_.data() + kContentAt + length_, index_.data() + kBlockSize);
  if (entriesUsed_ < kEntriesPerIndex && Entry(entriesUsed_) != 0) return false;
  return length_ % kBlockSize == 0 ||
         isZero(data_.data() + length_ % kBlockSize, data_.data() + kBlockSize);
}

BlockNumber IStreamFile::Entry(int entry) const {
  return LoadLe<BlockNumber>(&index_[EntryAt(entry)]);
}

// A long read fetches the blocks that lie side by side in one transfer.
void IStreamFile::ReadAhead(size_t bytesWanted) {
  const BlockNumber first = Entry(entriesUsed_);
  const size_t most = std::min<size_t>(bytesWanted / kBlockSize, kEntriesPerIndex - entriesUsed_);
  int run = 1;
  while (static_cast<size_t>(run) < most && Entry(entriesUsed_ + run) == first + run) ++run;
  if (run >= kShortestReadAhead) file_.ReadAhead(first, run);
  entriesFetched_ = entriesUsed_ + run;
}

OStreamFile::OStreamFile(BlkFile& file, BlockNumber first)
    : StreamFile(file),
      rewriting_(first != 0),
      first_(rewriting_ ? first : file.Alloc()),
      indexBlock_(first_) {
  // A damaged record could name a map or another stream's free block; writing there would lose
  // what the maps keep.
  if (rewriting_ && !file.IsAllocated(first_)) throw WriteError(file.Path());
}

OStreamFile::~OStreamFile() {
  if (closed_) return;
  for (const BlockNumber block : uncommitted_) file_.Release(block);
  if (!rewriting_) file_.Release(first_);
}

BlockNumber OStreamFile::Allocate() { return uncommitted_.emplace_back(file_.Alloc()); }

// The bytes always go to the data buffer; Complete moves those of a short stream into its head.
void OStreamFile::Write(const char* bytes, size_t n) {
  while (n > 0) {
    const size_t offset = length_ % kBlockSize;
    const size_t piece = std::min(n, kBlockSize - offset);
    std::memcpy(&data_[offset], bytes, piece);
    if (offset + piece == kBlockSize) StoreDataBlock();
    length_ += piece;
    bytes += piece;
    n -= piece;
  }
}

void OStreamFile::StoreDataBlock() {
  // The first block is ready last. Left out until then, it would break the run that the file
  // gathers for one write.
  if (uncommitted_.empty() && !rewriting_) file_.WriteBlock(first_, head_.data());
  const BlockNumber block = Allocate();
  file_.WriteBlock(block, data_.data());
  if (entriesUsed_ == kEntriesPerIndex) {
    const BlockNumber next = Allocate();
    StoreLe<BlockNumber>(&CurrentIndex()[kNextIndexAt], next);
    if (indexBlock_ != first_) file_.WriteBlock(indexBlock_, index_.data());
    indexBlock_ = next;
    index_.fill(0);
    entriesUsed_ = 0;
  }
  StoreLe<BlockNumber>(&CurrentIndex()[EntryAt(entriesUsed_++)], block);
  data_.fill(0);
}

void OStreamFile::Complete(Durability durability) {
  if (closed_) return;
  if (length_ <= kInlineSize) {
    std::memcpy(&head_[kContentAt], data_.data(), length_);
  } else if (length_ % kBlockSize != 0) {
    StoreDataBlock();
  }
  if (indexBlock_ != first_) file_.WriteBlock(indexBlock_, index_.data());
  StoreLe<uint32_t>(&head_[kLengthAt], length_);
  if (rewriting_) return SwitchToNewContent(durability);
  file_.WriteBlock(first_, head_.data());
  Settle(durability);
  closed_ = true;
}

void OStreamFile::Settle(Durability durability) {
  if (durability == Durability::Flushed) file_.Flush();
  if (durability == Durability::Synced) file_.Sync();
}

// A record already points at the first block, so writing it is the moment of the change. Before
// it the new blocks and their maps must be in the file; only after it are the old blocks free.
void OStreamFile::SwitchToNewContent(Durability durability) {
  const std::vector<BlockNumber> oldBlocks = BlocksBehind(file_, first_);
  Settle(std::max(durability, Durability::Flushed));
  file_.WriteBlockNow(first_, head_.data());
  closed_ = true;
  Settle(durability);
  for (const BlockNumber block : oldBlocks) file_.Free(block);
  try {
    file_.Flush();
  } catch (const XError&) {
    // The change is made. The maps only call too much used, and the next flush writes them.
  }
}

}  // namespace nuvel
