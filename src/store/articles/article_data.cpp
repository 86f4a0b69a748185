#include "store/articles/article_data.h"

#include <algorithm>
#include <array>

#include "core/files/file.h"
#include "core/files/stream_owners.h"

namespace nuvel {
namespace {

// The file is read in stretches of this many blocks, unless a stretch has too few wanted lines to
// be worth it.
constexpr int kStretchBlocks = 256;
constexpr size_t kLinesWorthAStretch = 16;

using LineBuffer = std::array<char, OverviewLine::kMaxLength>;

// A stream of another length than its record gives is not the record's: a damaged first block can
// make it run through blocks of other streams. Nothing of it is shown as the record's.
bool IsStreamOf(const IStreamFile& stream, const ArticleRec& record) {
  return stream.Length() == record.StreamLength();
}

std::string_view TakeLine(IStreamFile& stream, const ArticleRec& record, LineBuffer& buffer) {
  if (!IsStreamOf(stream, record)) return {};
  const size_t length = std::min<size_t>(record.lineLength, buffer.size());
  return {buffer.data(), stream.Read(buffer.data(), length)};
}

bool MapsCallAWholeStreamFree(const StreamOwners& owners) {
  for (int index = 0; index < owners.Count(); ++index) {
    if (owners.IsWhole(index) && !owners.IsSound(index)) return true;
  }
  return false;
}

}  // namespace

BlkFile& ArticleData::Blocks() const {
  if (!blocks_) blocks_ = std::make_unique<BlkFile>(path_);
  return *blocks_;
}

std::string ArticleData::ReadLine(const ArticleRec& record) const {
  IStreamFile stream(Blocks(), record.region);
  LineBuffer buffer;
  return std::string(TakeLine(stream, record, buffer));
}

void ArticleData::ForEachLine(const std::vector<ArticleRec>& records, const SetN& wanted,
                              const LineVisitor& visit) const {
  if (wanted.IsEmpty()) return;
  BlkFile& file = Blocks();
  BlockNumber lastBlock = 0;
  for (const ArticleRec& record : records) lastBlock = std::max(lastBlock, record.region);
  lastBlock = std::min<int64_t>(lastBlock, file.Length() / kBlockSize);
  std::vector<std::vector<int>> stretches(lastBlock / kStretchBlocks + 1);
  for (const int index : wanted) {
    stretches[std::min(records[index].region, lastBlock) / kStretchBlocks].push_back(index);
  }

  LineBuffer buffer;
  for (size_t n = 0; n < stretches.size(); ++n) {
    if (stretches[n].size() >= kLinesWorthAStretch)
      file.ReadAhead(n * kStretchBlocks, kStretchBlocks);
    for (const int index : stretches[n]) {
      IStreamFile stream(file, records[index].region);
      visit(index, OverviewLine::Split(TakeLine(stream, records[index], buffer)));
    }
  }
}

std::unique_ptr<IStreamFile> ArticleData::OpenText(const ArticleRec& record) const {
  if (!record.HasText()) return nullptr;
  auto stream = std::make_unique<IStreamFile>(Blocks(), record.region, record.StreamLength());
  // Block 0 holds no stream: what is read of it is empty, and not whole.
  if (!IsStreamOf(*stream, record))
    stream = std::make_unique<IStreamFile>(Blocks(), 0, record.StreamLength());
  if (WasBrokenWhenClaimed(record)) stream->HoldAsNotWhole();
  LineBuffer buffer;
  TakeLine(*stream, record, buffer);
  return stream;
}

// A whole stream that is not its record's own meets another, and whose the blocks are cannot be
// told. One that cannot be followed whole is its record's, as far as it goes, and is left for the
// readers to judge. One that begins beyond the end of the file holds nothing that could be kept,
// and claiming the blocks that it names would only keep the file from using them.
std::vector<int> ArticleData::ClaimStreams(const std::vector<ArticleRec>& records) {
  BlkFile& file = Blocks();
  const int64_t fileBlocks = file.Length() / kBlockSize;
  std::vector<int> needingOwn;
  std::vector<int> named;
  std::vector<NamedStream> streams;
  for (int index = 0; index < static_cast<int>(records.size()); ++index) {
    const ArticleRec& record = records[index];
    if (record.region >= fileBlocks) {
      needingOwn.push_back(index);
      continue;
    }
    named.push_back(index);
    streams.push_back({record.region, record.StreamLength()});
  }
  StreamOwners owners(file, streams);
  // Now that its blocks are claimed, a whole stream whose only fault was the maps is sound.
  if (MapsCallAWholeStreamFree(owners)) owners = StreamOwners(file, streams);
  brokenWhenClaimed_.clear();
  for (int stream = 0; stream < owners.Count(); ++stream) {
    if (!owners.IsWhole(stream)) brokenWhenClaimed_.insert(streams[stream].first);
    if (owners.IsWhole(stream) && !owners.IsOwn(stream)) needingOwn.push_back(named[stream]);
  }
  return needingOwn;
}

ArticleRec ArticleData::WithLineAlone(ArticleRec record) {
  std::string line;
  OverviewLine::Split(ReadLine(record)).Compose(line);
  record.region = StreamFile::Store(Blocks(), line);
  record.lineLength = static_cast<uint16_t>(line.size());
  if (record.HasText()) record.bodyLength = 0;
  record.saved = record.retrievedAgain = false;
  return record;
}

// The blocks that a stream of another length seems to name may serve sound articles, and so may
// those that a chain names which cannot be followed whole: a hit index block can point into another
// article's stream, and what follows it there is no block of this one.
void ArticleData::Free(const ArticleRec& record) {
  BlkFile& file = Blocks();
  std::vector<BlockNumber> blocks{record.region};
  const std::optional<size_t> length = StreamFile::AppendChain(file, record.region, blocks);
  const bool isWhole =
      length == record.StreamLength() &&
      blocks.size() == 1 + StreamFile::BlocksBehindLength(*length) &&
      std::ranges::all_of(blocks, [&](BlockNumber block) { return file.IsDataBlockInFile(block); });
  if (!isWhole) return;
  for (const BlockNumber block : blocks) file.Free(block);
}

void ArticleData::NoteFreed() {
  try {
    if (blocks_) blocks_->Flush();
  } catch (const XError&) {
    // The maps stay dirty.
  }
}

void ArticleData::Sync() {
  if (blocks_) blocks_->Sync();
}

void ArticleData::Remove() {
  blocks_.reset();
  brokenWhenClaimed_.clear();
  RemoveFile(path_);
}

void ArticleData::SetAside(const std::string& name) {
  blocks_.reset();
  brokenWhenClaimed_.clear();
  if (Exists()) RenameFile(path_, name);
}

bool ArticleData::Exists() const { return FileSystem::NameIsTaken(path_); }

}  // namespace nuvel
