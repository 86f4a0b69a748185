#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/file_system.h"

namespace nuvel {

using BlockNumber = uint32_t;
inline constexpr int kBlockSize = 512;
// The most that a block file can hold: 512 regions of 4096 blocks.
inline constexpr int64_t kMaxBlockFileLength = int64_t{512} * 4096 * kBlockSize;

class BlkFileX;

// A file of blocks with its own allocation maps.
//
// Neighbouring blocks are gathered and written together, so a block is in the file, and its failure
// raised, no later than by the next Flush. Flush before anything on disk is made to point at new
// blocks, and Free blocks only once nothing on disk points at them any more.
class BlkFile {
 public:
  // An allocation map that lies in the file but cannot be read raises XError, here or where it is
  // first needed, and nothing is allocated, written or cut on its account.
  explicit BlkFile(const std::string& path, int permissions = kSharedFile);
  // Cuts free blocks off the end of a modified file. The maps are not written.
  ~BlkFile();
  BlkFile(const BlkFile&) = delete;
  BlkFile& operator=(const BlkFile&) = delete;

  // The lowest free block. Raises XError when the file is full.
  BlockNumber Alloc();
  // Ignores what is not a data block inside the file.
  void Free(BlockNumber block);
  // Takes back a block that Alloc handed out, whether or not it has been written.
  void Release(BlockNumber block);
  bool IsAllocated(BlockNumber block);
  // A block that can hold data and lies inside the file, whatever the maps say of it.
  bool IsDataBlockInFile(BlockNumber block) const;
  // Marks a block used that something on disk may point at although the maps call it free, so that
  // no new data lands there. Does nothing for what is not a data block. A block of a region that
  // the file does not hold yet is kept in memory, and marked in the region's map once Alloc makes
  // it.
  void Claim(BlockNumber block);
  // Whether Claim took the block while the maps called it free, and it has not been freed since:
  // what the maps said of it before is still known, whatever they say now.
  bool IsClaimed(BlockNumber block) const;

  // False for what is not a data block inside the file.
  bool ReadBlock(BlockNumber block, char* buffer);
  // Fetches consecutive blocks in one transfer, for the ReadBlock calls that follow.
  void ReadAhead(BlockNumber first, int count);
  void WriteBlock(BlockNumber block, const char* buffer);
  // Writes this block at once, ahead of the gathered ones.
  void WriteBlockNow(BlockNumber block, const char* buffer);

  // Writes the gathered blocks, then the maps that changed.
  void Flush();
  // Flushes and waits for the disk.
  void Sync();
  int64_t Length() const;
  const std::string& Path() const;

 private:
  std::unique_ptr<BlkFileX> file_;
};

}  // namespace nuvel
