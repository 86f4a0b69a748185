#include "support/engine/block_audit.h"

#include <ostream>

#include "store/articles/article_file.h"

namespace nuvel {

BlockAudit AuditArticleBlocks(uint32_t groupId) {
  BlockAudit audit;
  const ArticleIndex index(ArticleFile::FileName(groupId, "idx"));
  const std::string dataName = ArticleFile::FileName(groupId, "dat");
  if (FileSystem::Status(dataName).kind == FileKind::Missing) {
    audit.broken = index.Count();
    return audit;
  }

  BlkFile data(dataName);
  SetN reached;
  for (const ArticleRec& record : index.GetAll()) {
    const size_t length = record.StreamLength();
    audit.broken += IStreamFile(data, record.region).Read(length + 1).size() != length;
    std::vector<BlockNumber> blocks = StreamFile::BlocksBehind(data, record.region);
    blocks.push_back(record.region);
    for (const BlockNumber block : blocks) {
      if (!data.IsAllocated(block)) {
        ++audit.unclaimed;
        continue;
      }
      audit.shared += reached.Contains(static_cast<int>(block));
      reached.Add(static_cast<int>(block));
    }
  }
  for (int block = 0; block < data.Length() / kBlockSize; ++block) {
    audit.leaked += data.IsAllocated(block) && !reached.Contains(block);
  }
  return audit;
}

std::ostream& operator<<(std::ostream& out, const BlockAudit& audit) {
  return out << audit.broken << " broken streams; blocks: " << audit.shared << " shared, "
             << audit.unclaimed << " unclaimed, " << audit.leaked << " leaked";
}

}  // namespace nuvel
