#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/files/blk_file.h"
#include "online/outbox/out_box_rec.h"

namespace nuvel {

// Which records of the out-box can be trusted with the texts that their keys name. Only a damaged
// index or allocation map makes two records name one text, or a key name a block that the map calls
// free or that lies inside another text; and then which record the text belongs to cannot be told.
class TextOwners {
 public:
  TextOwners(BlkFile& texts, const std::vector<OutBoxRec>& records);

  // The record's key heads a text that is its alone: no other record names it, and it neither lies
  // inside nor shares a block with another record's text. Only such a text may be sent, or written
  // over in place.
  bool OwnsText(int index) const;
  // A text that the map holds in use and no other text holds inside it: once no record names it,
  // its blocks may be freed.
  bool HeadsText(uint32_t key) const;
  // The blocks of the text that `key` heads, the first one included, or none.
  const std::vector<BlockNumber>& BlocksOf(uint32_t key) const;

 private:
  struct Text {
    std::vector<BlockNumber> blocks;
    bool isSound = false;
  };

  static Text ReadText(BlkFile& texts, uint32_t key);
  bool IsHeldByAnother(BlockNumber block, uint32_t key) const;

  std::vector<uint32_t> keys_;
  std::map<uint32_t, int> namers_;
  std::map<uint32_t, Text> texts_;
  // Each block inside a sound text, with the text's key, and for a block in two texts both.
  std::multimap<BlockNumber, uint32_t> holders_;
};

}  // namespace nuvel
