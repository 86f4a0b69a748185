#include "support/engine/block_audit.h"

#include <ostream>

#include "store/articles/article_file.h"

namespace nuvel {
namespace {

// The out-box keeps its texts here; a record's key is the first block of its text.
constexpr const char* kOutBoxTexts = "outbox.dat";

class StreamAuditor {
 public:
  explicit StreamAuditor(BlkFile& data) : data_(data) {}

  // `length` is what the stream must deliver.
  void Visit(BlockNumber first, size_t length) {
    audit_.broken += IStreamFile(data_, first).Read(length + 1).size() != length;
    std::vector<BlockNumber> blocks = StreamFile::BlocksBehind(data_, first);
    blocks.push_back(first);
    for (const BlockNumber block : blocks) {
      if (!data_.IsAllocated(block)) {
        ++audit_.unclaimed;
        continue;
      }
      audit_.shared += reached_.Contains(static_cast<int>(block));
      reached_.Add(static_cast<int>(block));
    }
  }

  BlockAudit Finish() {
    for (int block = 0; block < data_.Length() / kBlockSize; ++block) {
      audit_.leaked += data_.IsAllocated(block) && !reached_.Contains(block);
    }
    return audit_;
  }

 private:
  BlkFile& data_;
  SetN reached_;
  BlockAudit audit_;
};

}  // namespace

BlockAudit AuditArticleBlocks(uint32_t groupId) {
  const ArticleIndex index(ArticleFile::FileName(groupId, "idx"));
  const std::string dataName = ArticleFile::FileName(groupId, "dat");
  if (FileSystem::Status(dataName).kind == FileKind::Missing) return {.broken = index.Count()};

  BlkFile data(dataName);
  StreamAuditor auditor(data);
  for (const ArticleRec& record : index.GetAll())
    auditor.Visit(record.region, record.StreamLength());
  return auditor.Finish();
}

BlockAudit AuditOutBoxBlocks(const std::vector<uint32_t>& keys) {
  if (FileSystem::Status(kOutBoxTexts).kind == FileKind::Missing) {
    return {.broken = static_cast<int>(keys.size())};
  }
  BlkFile data(kOutBoxTexts);
  StreamAuditor auditor(data);
  for (const uint32_t key : keys) auditor.Visit(key, IStreamFile(data, key).Length());
  return auditor.Finish();
}

std::ostream& operator<<(std::ostream& out, const BlockAudit& audit) {
  return out << audit.broken << " broken streams; blocks: " << audit.shared << " shared, "
             << audit.unclaimed << " unclaimed, " << audit.leaked << " leaked";
}

}  // namespace nuvel
