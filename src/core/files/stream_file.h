#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/blk_file.h"

namespace nuvel {

// A byte stream stored in a block file, named by its first block.
class StreamFile {
 public:
  // A stream up to this long lies in its first block.
  static constexpr size_t kInlineSize = 504;

  // Frees every block of a stream. Nothing on disk may point at it any more.
  static void Remove(BlkFile& file, BlockNumber first);
  // Frees all but the first block.
  static void FreeData(BlkFile& file, BlockNumber first);
  static void FlushFile(BlkFile& file) { file.Flush(); }
  // The data and index blocks of a stream, as far as its chain can be read: an index block that
  // cannot be read is the last one given.
  static std::vector<BlockNumber> BlocksBehind(BlkFile& file, BlockNumber first);
  // Appends to `blocks` what BlocksBehind gives, reading only the stream's index blocks, and
  // returns the length that its first block gives; none when that block cannot be read or its
  // length cannot be true.
  static std::optional<size_t> AppendChain(BlkFile& file, BlockNumber first,
                                           std::vector<BlockNumber>& blocks);
  // How many blocks BlocksBehind gives for a whole stream of this length.
  static size_t BlocksBehindLength(size_t length);
  // Whether a stream whose first block gives this length can be the one that its record names: as
  // long as the record says, or, where the record keeps no length, not empty, since a first block
  // that was lost reads as empty.
  static bool IsTrueLength(size_t given, std::optional<size_t> recorded) {
    return recorded ? given == *recorded : given > 0;
  }
  // Stores a new stream at one go, as an OStreamFile and its Close would.
  static BlockNumber Store(BlkFile& file, std::string_view bytes);

  const std::string& Path() const { return file_.Path(); }

 protected:
  using Block = std::array<char, kBlockSize>;

  explicit StreamFile(BlkFile& file) : file_(file) {}

  BlkFile& file_;
  Block index_ = {};
  Block data_ = {};
  int entriesUsed_ = 0;

 private:
  static BlockNumber StoreInOneBlock(BlkFile& file, std::string_view bytes);
};

// A stream that cannot be read is empty, or ends where its chain is broken.
class IStreamFile : public StreamFile {
 public:
  // `recordedLength` is the stream's length as the record that names it keeps it, if it does.
  IStreamFile(BlkFile& file, BlockNumber first, std::optional<size_t> recordedLength = {});

  // Returns the number of bytes delivered.
  size_t Read(char* buffer, size_t n);
  std::string Read(size_t n);
  size_t Position() const { return position_; }
  size_t Length() const { return length_; }
  // Whether a read found the chain broken, which then made Length() shorter.
  bool IsCut() const { return isCut_; }
  // For a stream that its owner knows to be damaged although its chain can now be followed.
  void HoldAsNotWhole() { isHeldNotWhole_ = true; }
  // The one test for a text that leaves the program, on the wire, in a file or on paper: its first
  // block gives a true length (IsTrueLength; one that cannot be read gives 0), and no read so far
  // found the chain broken. Where the record keeps no length, a stream read to its length must also
  // end with its blocks, since a length that damage made shorter leaves bytes or entries behind it.
  // A reader that has read to the end has then read the stream whole.
  bool IsWhole() const {
    return !isCut_ && !readLostBlock_ && !isHeldNotWhole_ &&
           IsTrueLength(length_, recordedLength_) &&
           (recordedLength_ || position_ < length_ || EndsWithItsBlocks());
  }
  // Once read to its length: whether its blocks hold nothing behind that, as a writer leaves them.
  bool EndsWithItsBlocks() const;

 private:
  bool LoadNextBlock(size_t bytesWanted);
  BlockNumber Entry(int entry) const;
  void ReadAhead(size_t bytesWanted);

  size_t position_ = 0;
  size_t length_ = 0;
  std::optional<size_t> recordedLength_;
  bool isInline_ = true;
  bool isCut_ = false;
  // A data block of zeros alone in a stream whose record keeps no length, such as a stored message,
  // which holds no NUL: a block that a cut file lost reads so once the file grows past it.
  bool readLostBlock_ = false;
  bool isHeldNotWhole_ = false;
  int entriesFetched_ = 0;
};

class OStreamFile : public StreamFile {
 public:
  // A new stream; or, with `first` not 0, new content for that stream. The old content stays whole
  // and readable until Close puts the new in its place. A `first` that is no stored stream's block
  // raises XError.
  explicit OStreamFile(BlkFile& file, BlockNumber first = 0);
  // A writer that was not closed, or whose Close raised, leaves no trace; but when the last sync of
  // a rewrite fails, the new content is in place all the same.
  ~OStreamFile();
  OStreamFile(const OStreamFile&) = delete;
  OStreamFile& operator=(const OStreamFile&) = delete;

  BlockNumber FirstBlock() const { return first_; }
  size_t Length() const { return length_; }

  void Write(const char* bytes, size_t n);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

  void Close() { Complete(Durability::Gathered); }
  // The stream and the maps are in the file, where they outlive the process.
  void CloseAndFlush() { Complete(Durability::Flushed); }
  // The stream and the maps are on the disk, where they outlive the power.
  void CloseAndSync() { Complete(Durability::Synced); }

 private:
  enum class Durability { Gathered, Flushed, Synced };

  BlockNumber Allocate();
  Block& CurrentIndex() { return indexBlock_ == first_ ? head_ : index_; }
  void StoreDataBlock();
  void Complete(Durability durability);
  void Settle(Durability durability);
  void SwitchToNewContent(Durability durability);

  Block head_ = {};
  std::vector<BlockNumber> uncommitted_;
  bool rewriting_;
  bool closed_ = false;
  BlockNumber first_;
  BlockNumber indexBlock_;
  size_t length_ = 0;
};

}  // namespace nuvel
