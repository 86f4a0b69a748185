/*
 * Checks how StreamOwners judges, for a list of records that each name a stream's first block,
 * whether that stream is the record's own. The fixture stores three streams in one block file; a
 * test may then edit the closed file's bytes before it opens the file and builds StreamOwners over
 * it. Building it has a lasting effect on the open BlkFile: blocks that a damaged chain names and
 * the maps call free are claimed, so that later allocation passes them by. Several tests therefore
 * allocate or store in the same BlkFile afterwards and look where the blocks land.
 */
#include <gmock/gmock.h>

#include <functional>

#include "core/base/bytes.h"
#include "core/files/stream_file.h"
#include "core/files/stream_owners.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Three streams as a writer leaves them: A of 600 bytes in blocks 2 (its head), 3 and 4; B of five
// bytes in block 5; C of 126 full blocks and one byte, whose head is block 6 and whose second index
// block is 134.
constexpr BlockNumber kA = 2, kB = 5, kC = 6, kCSecondIndex = 134;
constexpr size_t kALength = 600, kBLength = 5, kCLength = 126 * 512 + 1;

class StreamOwnersTest : public testing::Test {
 protected:
  // The block numbers above hold only for this order of storing in an empty file. Store merely
  // gathers blocks, so Flush has to put them in the file before a test reads its bytes.
  StreamOwnersTest() {
    BlkFile file("f");
    StreamFile::Store(file, std::string(kALength, 'a'));
    StreamFile::Store(file, std::string(kBLength, 'b'));
    StreamFile::Store(file, std::string(kCLength, 'c'));
    file.Flush();
  }

  // Call this only while no BlkFile is open on the file, since it replaces the bytes on disk
  // beneath whatever a BlkFile already holds.
  static void Change(const std::function<void(std::string&)>& damage) {
    std::string bytes = FileBytes("f");
    damage(bytes);
    PutFile("f", bytes);
  }
  static void CallFree(std::string& bytes, BlockNumber block) {
    // Bit 0 of the map in block 1 stands for block 2. Block 134 gives 132, which is bit 4 of byte
    // 16. This serves region 0 only, from block 2 up.
    bytes[kBlockSize + (block - 2) / 8] &= static_cast<char>(~(1 << (block - 2) % 8));
  }
  // The offset is in bytes from the block's start; in a head, 0 is the length, 4 the next index
  // block, and 8, 12 and 16 the first three data blocks.
  static void PutWord(std::string& bytes, BlockNumber block, int at, uint32_t value) {
    StoreLe<uint32_t>(&bytes[size_t{block} * kBlockSize + at], value);
  }

  static std::vector<bool> Owned(const StreamOwners& owners) {
    std::vector<bool> own;
    for (int index = 0; index < owners.Count(); ++index) own.push_back(owners.IsOwn(index));
    return own;
  }

  Workspace workspace_;
};

// Streams whose records give no length.
std::vector<NamedStream> Firsts(std::initializer_list<BlockNumber> blocks) {
  std::vector<NamedStream> streams;
  for (const BlockNumber block : blocks) streams.push_back({block, std::nullopt});
  return streams;
}

const std::vector<NamedStream> kUnrecorded = Firsts({kA, kB, kC});

TEST_F(StreamOwnersTest, EachStreamIsOwnUntilTheMapsOrAnotherRecordSayOtherwise) {
  struct Case {
    const char* damage;
    std::function<void(std::string&)> change;
    std::vector<NamedStream> streams;
    std::vector<bool> own;
  };
  // Expected results follow the order of the records, not of the blocks. Where two streams meet in
  // a block, or two records name one first block, both lose. A record that names A's data block 3
  // loses alone: A stays own.
  const std::vector<Case> cases = {
      {"none", [](std::string&) {}, kUnrecorded, {true, true, true}},
      {"none, with the records' lengths",
       [](std::string&) {},
       {{kA, kALength}, {kB, kBLength}, {kC, kCLength}},
       {true, true, true}},
      {"a last data block called free",
       [](auto& b) { CallFree(b, 4); },
       kUnrecorded,
       {false, true, true}},
      {"a first block called free",
       [](auto& b) { CallFree(b, kB); },
       kUnrecorded,
       {true, false, true}},
      {"a second index block called free",
       [](auto& b) { CallFree(b, kCSecondIndex); },
       kUnrecorded,
       {true, true, false}},
      {"a chain that runs into another stream's block",
       [](auto& b) { PutWord(b, kA, 12, kB); },
       kUnrecorded,
       {false, false, true}},
      {"a chain called free in part that runs into another stream's block",
       [](auto& b) {
         // A is already in doubt because block 3 is called free, yet its claim on B's block still
         // counts against B.
         PutWord(b, kA, 12, kB);
         CallFree(b, 3);
       },
       kUnrecorded,
       {false, false, true}},
      {"a chain that names one block twice",
       [](auto& b) { PutWord(b, kC, 12, 7); },
       kUnrecorded,
       {true, true, false}},
      {"a chain broken before its length",
       [](auto& b) { PutWord(b, kC, 4, 99'999); },
       kUnrecorded,
       {true, true, false}},
      {"a data block beyond the file's end",
       [](auto& b) { PutWord(b, kA, 12, 900); },
       kUnrecorded,
       {false, true, true}},
      {"a length beyond the file's",
       [](auto& b) { PutWord(b, kA, 0, 9'999'999); },
       kUnrecorded,
       {false, true, true}},
      {"a first block emptied",
       [](auto& b) { PutWord(b, kB, 0, 0); },
       kUnrecorded,
       {true, false, true}},
      {"a length that is not the record's",
       [](auto& b) { PutWord(b, kC, 0, kCLength - 1); },
       {{kA, std::nullopt}, {kB, std::nullopt}, {kC, kCLength}},
       {true, true, false}},
      {"two records of one stream",
       [](std::string&) {},
       Firsts({kA, kB, kC, kB}),
       {true, false, true, false}},
      {"records that name maps, a data block, far blocks",
       [](std::string&) {},
       Firsts({0, 1, 3, kA, 5000, 4097, 0xFFFFFFFF}),
       {false, false, false, true, false, false, false}},
  };
  const std::string sound = FileBytes("f");
  for (const Case& c : cases) {
    PutFile("f", sound);
    Change(c.change);
    BlkFile file("f");
    EXPECT_EQ(Owned(StreamOwners(file, c.streams)), c.own) << c.damage;
  }
}

// One that fits in its first block is taken on the maps alone; a longer one must be read.
TEST_F(StreamOwnersTest, ARecordThatGivesItsLengthSparesTheReadOfAShortStreamOnly) {
  Change([](std::string& bytes) {
    PutWord(bytes, kB, 0, 0);
    PutWord(bytes, kA, 0, 0);
  });
  BlkFile file("f");
  // Both heads now give length 0. A's recorded 600 bytes exceed the 504 that a first block holds,
  // so its head is read and it fails; B's five do not, so its emptied head does no harm.
  const StreamOwners owners(file, std::vector<NamedStream>{{kA, kALength}, {kB, kBLength}});
  EXPECT_FALSE(owners.IsOwn(0));
  EXPECT_TRUE(owners.IsOwn(1));
  EXPECT_THAT(owners.BlocksOf(1), ElementsAre(kB));
}

TEST_F(StreamOwnersTest, EveryBlockThatADamagedStreamRunsThroughStaysOutOfReach) {
  Change([](std::string& bytes) {
    CallFree(bytes, kA);
    CallFree(bytes, 4);
    CallFree(bytes, kCSecondIndex);
    CallFree(bytes, 133);
  });
  {
    BlkFile file("f");
    const StreamOwners owners(file, kUnrecorded);
    // A chain is followed to its end though the maps call parts of it free, so a stream that is
    // not own can still be traced in full. C has 129 blocks, 6 to 134.
    EXPECT_THAT(owners.BlocksOf(0), ElementsAre(kA, 3, 4));
    EXPECT_EQ(owners.BlocksOf(2).size(), 129u);
    // Blocks 2, 4, 133 and 134 are free in the stored map, but building the owners claimed them,
    // so the first one handed out lies behind them.
    EXPECT_EQ(file.Alloc(), 135u);
    EXPECT_THAT(Owned(owners), ElementsAre(false, true, false));
    // The claims mended the maps, and nothing else can have taken those blocks since.
    EXPECT_THAT(Owned(StreamOwners(file, kUnrecorded)), ElementsAre(true, true, true));
    for (const BlockNumber block : {kA, 4u, 133u, kCSecondIndex, 3u}) {
      EXPECT_EQ(file.IsClaimed(block), block != 3) << block;
    }
    file.Flush();
  }
  BlkFile file("f");
  EXPECT_THAT(Owned(StreamOwners(file, kUnrecorded)), ElementsAre(true, true, true));
  // The flushed maps have these blocks in use again, so the new BlkFile has nothing to mend.
  EXPECT_FALSE(file.IsClaimed(kA));
}

// A's first block is cut by the end of the file, and the maps call the blocks behind it free.
TEST_F(StreamOwnersTest, AFirstBlockThatTheFileHoldsInPartNamesNoNewStreamOnceTheFileGrows) {
  Change([](std::string& bytes) {
    // The 100 bytes kept still give length 600 and the block numbers 3 and 4. Once the file grows,
    // block 2 would read as a whole head again and lead into the new stream, so it has to end up
    // empty.
    bytes.resize(size_t{kA} * kBlockSize + 100);
    for (const BlockNumber block : {3, 4}) CallFree(bytes, block);
  });
  BlkFile file("f");
  EXPECT_THAT(Owned(StreamOwners(file, Firsts({kA}))), ElementsAre(false));
  const BlockNumber fresh = StreamFile::Store(file, std::string(1300, 'f'));
  const BlockNumber next = StreamFile::Store(file, std::string(600, 'n'));
  file.Flush();
  EXPECT_EQ(fresh, kA + 1);
  EXPECT_THAT(StreamFile::BlocksBehind(file, kA), testing::IsEmpty());
  EXPECT_EQ(IStreamFile(file, kA).Length(), 0u);
  EXPECT_EQ(IStreamFile(file, fresh).Read(SIZE_MAX), std::string(1300, 'f'));
  EXPECT_EQ(IStreamFile(file, next).Read(SIZE_MAX), std::string(600, 'n'));
}

// A's length is more than the file holds, and its third entry names the block after the file's
// end, where a new stream would begin its data.
TEST_F(StreamOwnersTest, AChainLongerThanTheFileNamesNoBlockOfAStreamStoredWhenTheFileGrows) {
  constexpr BlockNumber kEnd = kCSecondIndex + 1;
  Change([](std::string& bytes) {
    PutWord(bytes, kA, 0, static_cast<uint32_t>(bytes.size() + 1000));
    PutWord(bytes, kA, 16, kEnd + 1);
  });
  BlkFile file("f");
  EXPECT_THAT(Owned(StreamOwners(file, Firsts({kA}))), ElementsAre(false));
  const BlockNumber fresh = StreamFile::Store(file, std::string(1300, 'f'));
  file.Flush();
  EXPECT_EQ(fresh, kEnd);
  // The fresh stream begins at 135 but does not take 136 for its data, because A's chain has
  // claimed that block although it lies past the file's end.
  EXPECT_THAT(StreamFile::BlocksBehind(file, fresh), testing::Not(testing::Contains(kEnd + 1)));
  EXPECT_THAT(StreamFile::BlocksBehind(file, kA), testing::Contains(kEnd + 1));
}

// The maps call C free, and the new stream's first block is the one that the file holds in part.
TEST_F(StreamOwnersTest, ANewStreamOnABlockThatTheFileHoldsInPartIsNotClearedAfterwards) {
  Change([](std::string& bytes) {
    for (BlockNumber block = kC; block <= kCSecondIndex; ++block) CallFree(bytes, block);
    bytes.resize(size_t{kC} * kBlockSize + 100);
  });
  BlkFile file("f");
  const BlockNumber first = StreamFile::Store(file, std::string(1300, 'f'));
  file.Flush();
  // A second store and flush give any delayed clearing of block 6 the chance to strike; the first
  // stream must still be whole after them.
  const BlockNumber later = StreamFile::Store(file, "later");
  file.Flush();
  EXPECT_EQ(first, kC);
  EXPECT_EQ(IStreamFile(file, first).Read(SIZE_MAX), std::string(1300, 'f'));
  EXPECT_EQ(IStreamFile(file, later).Read(SIZE_MAX), "later");
}

// The file holds region 0 only; a record's first block, or a stream's next index block, named in
// region 1 has no map there yet.
TEST_F(StreamOwnersTest, AClaimBeyondTheFileWaitsForItsRegionAndDoesNotGrowTheFile) {
  constexpr BlockNumber kFar = 4098 + 7, kFarIndex = 4098 + 9;
  Change([](std::string& bytes) { PutWord(bytes, kC, 4, kFarIndex); });
  BlkFile file("f");
  const int64_t length = file.Length();
  EXPECT_FALSE(file.IsAllocated(kFar));
  const StreamOwners owners(file, Firsts({kFar, kC}));
  EXPECT_THAT(Owned(owners), ElementsAre(false, false));
  EXPECT_TRUE(file.IsAllocated(kFar) && file.IsAllocated(kFarIndex));
  file.Flush();
  EXPECT_EQ(file.Length(), length);

  std::vector<BlockNumber> handedOut;
  // Blocks 135 to 4096 are 3962, so 4200 calls go 238 blocks into region 1 and pass both claimed
  // numbers; finding kFar - 1 proves that they got there.
  for (int n = 0; n < 4200; ++n) handedOut.push_back(file.Alloc());
  EXPECT_THAT(handedOut, testing::Not(testing::Contains(kFar)));
  EXPECT_THAT(handedOut, testing::Not(testing::Contains(kFarIndex)));
  EXPECT_THAT(handedOut, testing::Contains(kFar - 1));
}

}  // namespace
}  // namespace nuvel
