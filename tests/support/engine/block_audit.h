#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace nuvel {

// What is wrong between the index and the data file of a group, as they are on disk.
struct BlockAudit {
  // Wasted room is no harm to any article; a kill may leave some.
  bool IsSound() const { return broken == 0 && shared == 0 && unclaimed == 0; }
  bool IsTidy() const { return IsSound() && leaked == 0; }

  int broken = 0;     // Records whose stream does not deliver the length that they give.
  int shared = 0;     // Uses of a block that serves another stream already.
  int unclaimed = 0;  // Blocks in use that the maps call free.
  int leaked = 0;     // Blocks that the maps call used and that no record reaches.
};

BlockAudit AuditArticleBlocks(uint32_t groupId);
// Of the out-box, whose records have these keys. A text is whole when it is as long as it says.
BlockAudit AuditOutBoxBlocks(const std::vector<uint32_t>& keys);

std::ostream& operator<<(std::ostream& out, const BlockAudit& audit);

}  // namespace nuvel
