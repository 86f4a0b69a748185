#include "store/articles/article_data.h"

#include <algorithm>
#include <array>

#include "core/files/file.h"

namespace nuvel {
namespace {

// The file is read in stretches of this many blocks, unless a stretch has too few wanted lines to
// be worth it.
constexpr int kStretchBlocks = 256;
constexpr size_t kLinesWorthAStretch = 16;

using LineBuffer = std::array<char, OverviewLine::kMaxLength>;

std::string_view TakeLine(IStreamFile& stream, const ArticleRec& record, LineBuffer& buffer) {
  const size_t length = std::min<size_t>(record.lineLength, buffer.size());
  return {buffer.data(), stream.Read(buffer.data(), length)};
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
  LineBuffer buffer;
  TakeLine(*stream, record, buffer);
  return stream;
}

// A stream of another length is not this record's, or is damaged: the blocks that it seems to name
// may serve sound articles.
void ArticleData::Free(const ArticleRec& record) {
  if (IStreamFile(Blocks(), record.region).Length() != record.StreamLength()) return;
  StreamFile::Remove(Blocks(), record.region);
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
  RemoveFile(path_);
}

void ArticleData::SetAside(const std::string& name) {
  blocks_.reset();
  if (Exists()) RenameFile(path_, name);
}

bool ArticleData::Exists() const { return FileSystem::NameIsTaken(path_); }

}  // namespace nuvel
