#pragma once

#include "core/base/set_n.h"
#include "core/files/blk_file.h"

namespace nuvel {

class File;

// One allocation map of a block file.
class AllocSet {
 public:
  // A map that the file does not hold yet is empty and dirty. One that lies in the file but cannot
  // be read raises XError.
  AllocSet(int capacity, const File& file, BlockNumber block);

  BlockNumber Block() const { return block_; }
  bool IsDirty() const { return dirty_; }
  bool IsFull() const { return used_ == capacity_; }
  bool Contains(int bit) const { return bits_.Contains(bit); }
  // Each answers -1 when there is none.
  int FirstFree();
  int LastUsed() const { return bits_.LastMember(); }
  int Allocate();

  void Mark(int bit);
  void Unmark(int bit);
  void Write(File& file);

 private:
  SetN bits_;
  BlockNumber block_;
  int capacity_;
  int used_;
  int noneFreeBelow_ = 0;
  bool dirty_;
};

}  // namespace nuvel
