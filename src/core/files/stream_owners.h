#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/files/blk_file.h"

namespace nuvel {

// A stream that a record names by its first block.
struct NamedStream {
  BlockNumber first = 0;
  // The stream's length as the record gives it, when the record keeps one.
  std::optional<size_t> length;
};

// Judges the streams that a file's records name against the file's allocation maps, and keeps every
// block that those streams run through from new data. The maps can be damaged, and a damaged map
// that calls a stream's block free would hand it to the next stream stored: the records are
// trusted over the maps, and the maps over nothing that a record names.
//
// A user builds one over the block file and the list of streams that all its records name, once the
// file is open and before anything is stored in it; the answers go by position in that list.
// Building it is all there is to the claiming:
//
//   std::vector<NamedStream> streams;
//   for (const Rec& record : records) streams.push_back({record.first, record.length});
//   const StreamOwners owners(file, streams);
//   if (!owners.IsOwn(i)) ...  // damaged: neither read as whole, written over, nor freed
//
// The work per stream is small: a stream whose record gives a length that fits in one block is
// judged on the maps alone, and of any other only the first block and its further index blocks are
// read, never a data block. Whether the bytes themselves came whole is for the reader to tell
// (IStreamFile), when it has read them.
class StreamOwners {
 public:
  // Claims in `file` (BlkFile::Claim) every block that any of `streams` runs through as far as its
  // chain can be read, sound or not, so that Alloc hands none of them out whatever the maps said.
  // The claims reach the disk with the file's next Flush, which mends the maps: a stream that the
  // maps called free in part is sound after a reopen, and no other stream can have had its blocks
  // since the claim.
  StreamOwners(BlkFile& file, std::span<const NamedStream> streams);

  int Count() const { return static_cast<int>(sound_.size()); }
  // The stream can be followed whole: its first block can be read and gives a length that is not 0
  // (unless the record gives 0) and is the record's, when the record gives one; its chain runs to
  // that length; and each of its blocks is a data block inside the file.
  bool IsWhole(int index) const { return whole_[index]; }
  // The stream is whole and the maps hold each of its blocks in use. A second build over the same
  // open file finds in use the blocks that the first one claimed, and BlkFile::IsClaimed tells
  // which they were.
  bool IsSound(int index) const { return sound_[index]; }
  // The stream is sound and the record's own: no block of it is in another whole stream, nor named
  // twice in its own, and no other entry of the list names the same first block. Only such a
  // stream may be sent or saved as the record's, written over in place, or freed with its record.
  bool IsOwn(int index) const { return own_[index]; }
  // The blocks that the stream runs through, its first block first, as far as its chain could be
  // read.
  std::span<const BlockNumber> BlocksOf(int index) const;

 private:
  void ReadStream(BlkFile& file, const NamedStream& stream);
  void JudgeOwners();

  std::vector<BlockNumber> blocks_;
  std::vector<size_t> starts_;  // Where each stream's blocks begin in blocks_, and the end last.
  std::vector<bool> whole_;
  std::vector<bool> sound_;
  std::vector<bool> own_;
};

}  // namespace nuvel
