/*
 * Exercises file access from path handling up to streams kept in numbered 512-byte blocks. Put and
 * Get write and read a stream by the number of its first block, and tests look at the raw bytes
 * once the BlkFile is closed or flushed. Others damage those bytes, or run an operation under
 * injected faults, and expect either the old content with an error or the complete new content.
 * Pattern supplies bytes in which a misplaced block shows.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "core/base/bytes.h"
#include "core/files/file_array.h"
#include "core/files/file_path.h"
#include "core/files/file_replacement.h"
#include "core/files/stream_store.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

namespace fs = std::filesystem;
using testing::StrEq;
using testing::ThrowsMessage;

class Files : public testing::Test {
  Workspace workspace_;
};

TEST(FilePath, SplitsAndJoinsWithoutCutting) {
  // The dot in the folder's name must not be taken for the start of the extension.
  const std::string folder = "/home/" + std::string(100, 'd') + ".x/";
  FilePath path(folder + "a long name.tar.jpeg");
  EXPECT_EQ(path.Dir(), folder);
  EXPECT_EQ(path.Name(), "a long name.tar");
  EXPECT_EQ(path.Ext(), ".jpeg");
  path.SetExt("hlp");
  path.SetName("b");
  path.SetDriveDir("/tmp");
  EXPECT_EQ(path.Path(), "/tmp/b.hlp");
  EXPECT_EQ(FilePath(".newsrc").Ext(), "");
  EXPECT_EQ(SanitizeFileName("../a b?\xE9_(1)"), "!!!a!b!!_(1)");
  EXPECT_EQ(StripTrailingSlash("/"), "/");
}

TEST_F(Files, AReplacementEndsInTheOldContentWithTheErrorOrInTheNew) {
  PutFile("f", "old");
  ForEveryFileFault([] { ReplaceFile("f", "new content"); },
                    [](bool raised) {
                      EXPECT_EQ(FileBytes("f"), raised ? "old" : "new content");
                      // This leaves "next" in f, so a later round can expect "old" only if it
                      // starts from the original file. It also shows that a leftover f.nuvel-new
                      // does not stand in the way.
                      ReplaceFile("f", "next");
                      EXPECT_FALSE(fs::exists("f.nuvel-new"));
                    });
  const FaultyFileSystem fullDisk(2, Fault::FailOnce);
  EXPECT_THAT([] { ReplaceFile("f", "x"); },
              ThrowsMessage<XError>(StrEq("Unable to write file \"f\"")));
}

TEST_F(Files, AReplacementKeepsLinksAndPermissionsAndRespectsReadOnly) {
  PutFile("real", "old");
  fs::permissions("real", fs::perms{0600});
  fs::create_symlink("real", "link");
  // Had the link itself been replaced, real would still hold "old".
  ReplaceFile("link", "new");
  EXPECT_EQ(FileBytes("real"), "new");
  EXPECT_EQ(FileSystem::Status("real").permissions, 0600);

  fs::permissions("real", fs::perms{0400});
  EXPECT_THROW(ReplaceFile("real", "newer"), XError);
}

struct Pair {
  static constexpr int kSize = 2;
  static Pair Decode(const char* bytes) { return {bytes[0], bytes[1]}; }
  // string::copy adds no terminating zero, so exactly kSize bytes are written.
  void Encode(char* bytes) const { std::string{key, value}.copy(bytes, kSize); }
  char key;
  char value;
};

TEST_F(Files, WhatAFileHasAndCannotBeReadIsNoEmptinessButAnError) {
  PutFile("f", "aabbcctrailer");
  // Byte 3 is the second byte of record 1, so record 0 still reads while record 1 raises.
  const UnreadableSpot unreadable("f", 3);
  FileArray<Pair> records("f");
  EXPECT_EQ(records.Get(0).value, 'a');
  EXPECT_THROW(records.Get(1), XError);
  EXPECT_THROW(records.GetRange(0, 3), XError);
  EXPECT_EQ(records.Get(9).key, 0) << "what the file lacks reads as zeros";
  EXPECT_THROW(records.ReadRaw(0, 10), XError);
  EXPECT_EQ(records.ReadRaw(3, 100), "trailer");

  const File file("f", OpenMode::Read);
  // ReadAt returns the bytes before the bad spot, while ReadAll treats the same short read as an
  // error.
  EXPECT_EQ(file.ReadAt(0, 100), "aab");
  EXPECT_THROW(file.ReadAll(0, 100), XError);
  EXPECT_EQ(file.ReadAll(4, 100), "cctrailer");
  EXPECT_THROW(ReadWholeFile("f"), XError);
}

TEST_F(Files, RecordsShiftAndAreFoundInOrder) {
  FileArray<Pair> file("f");
  // Negative for a record before the key, zero on it, positive after it; the index found also
  // serves as the place to insert.
  const auto place = [&](char key) {
    return file.Find([key](const Pair& record) { return record.key - key; });
  };
  for (const char* record : {"d4", "b2", "h8", "f6"}) file.Insert(place(*record).index, record);
  EXPECT_EQ(FileBytes("f"), "b2d4f6h8");
  for (char key = 'a'; key <= 'i'; ++key) {
    EXPECT_EQ(place(key).found, (key - 'a') % 2 == 1) << key;
    // The records are b, d, f, h: 'd' is found at 3 / 2 = 1, 'e' would go in at 4 / 2 = 2, and 'i'
    // at 8 / 2 = 4, past the last.
    EXPECT_EQ(place(key).index, (key - 'a') / 2) << key;
  }
  file.Delete(1);
  file.Put(0, {'a', '1'});
  file.WriteTrailer(2, "end");
  EXPECT_EQ(FileBytes("f"), "a1f6end");
  EXPECT_EQ(file.ReadRaw(2, 1000), "end");
  EXPECT_EQ(file.Get(50).key, 0);
  // The file has seven bytes, so from record 1 on there are two whole ones, "f6" and "en"; the
  // lone 'd' makes no record, and the huge count is cut to what exists.
  EXPECT_EQ(file.GetRange(1, 1'000'000'000).size(), 2u);
}

TEST_F(Files, EveryChangeOfARecordFileIsWholeOrRaises) {
  const std::pair<std::function<void(FileArrayBase&)>, const char*> changes[] = {
      {[](FileArrayBase& file) { file.Insert(1, "xx"); }, "aaxxbbcc"},
      {[](FileArrayBase& file) { file.Delete(0); }, "bbcc"},
      {[](FileArrayBase& file) { file.Write(3, "xx"); }, "aabbccxx"},
      {[](FileArrayBase& file) { file.WriteAndTruncate(1, "xx", 1, "t"); }, "aaxxt"},
  };
  for (const auto& change : changes) {
    PutFile("f", "aabbcc");
    ForEveryFileFault(
        [&] {
          FileArrayBase file(2, "f");
          change.first(file);
        },
        [&](bool raised) {
          const std::string bytes = FileBytes("f");
          // A kill may leave part of a last record, which does not count as one.
          EXPECT_EQ(raised ? bytes.substr(0, bytes.size() / 2 * 2) : bytes,
                    raised ? "aabbcc" : change.second);
        });
  }
}

std::string Pattern(size_t length, int seed = 0) {
  std::string bytes(length, '\0');
  // i * 7 repeats every 256 bytes, so without i / 512 the blocks would be alike; with it and seed
  // 0, block 0 starts with 0 and block 1 with 1.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 + i / 512 + seed);
  return bytes;
}

// With first 0 a new stream is begun; otherwise the stream at that block is rewritten and keeps
// its number. Pieces of 333 bytes do not divide 512, so writes cross block borders.
BlockNumber Put(BlkFile& file, std::string_view bytes, BlockNumber first = 0) {
  OStreamFile stream(file, first);
  for (size_t at = 0; at < bytes.size(); at += 333) stream.Write(bytes.substr(at, 333));
  stream.CloseAndFlush();
  return stream.FirstBlock();
}

std::string Get(BlkFile& file, BlockNumber first) {
  return IStreamFile(file, first).Read(SIZE_MAX);
}

std::string BlockOf(const std::string& bytes, int block, size_t length) {
  return bytes.substr(size_t{kBlockSize} * block, length);
}

// A first block starts with the length and the number of the next index block, four bytes each,
// low byte first. Up to 504 bytes of data follow in place; a longer stream has up to 126 block
// numbers there instead. So 505 bytes (0x1F9) take head 3 and data block 4, and 126 * 512 + 1
// bytes take head 5, data blocks 6 to 132 and a second index block 133 (0x85).
TEST_F(Files, StreamsLieInTheBlockFileByteForByte) {
  {
    BlkFile file("f");
    EXPECT_EQ(Put(file, "hello"), 2u);
    EXPECT_EQ(Put(file, Pattern(505)), 3u);
    EXPECT_EQ(Put(file, Pattern(126 * 512 + 1)), 5u);
  }
  const std::string bytes = FileBytes("f");
  EXPECT_EQ(bytes.size(), 134u * kBlockSize);
  EXPECT_EQ(BlockOf(bytes, 0, 512), std::string(512, '\0'));
  // Blocks 2 to 133 are in use, 132 bits: sixteen full bytes and four bits of the next.
  EXPECT_EQ(BlockOf(bytes, 1, 18), std::string(16, '\xFF') + Hex("0F 00"));
  EXPECT_EQ(BlockOf(bytes, 2, 13), Hex("05000000 00000000") + "hello");
  EXPECT_EQ(BlockOf(bytes, 3, 12), Hex("F9010000 00000000 04000000"));
  EXPECT_EQ(BlockOf(bytes, 4, 505), Pattern(505));
  EXPECT_EQ(BlockOf(bytes, 5, 16), Hex("01FC0000 85000000 06000000 07000000"));
  EXPECT_EQ(BlockOf(bytes, 133, 12), Hex("00000000 00000000 84000000"));
}

TEST_F(Files, StreamsReadBackAcrossEveryBoundaryAndTheirRoomIsGivenBack) {
  std::vector<size_t> lengths = {0};
  // Lengths lie one byte below, on and above each edge: the room of a first block, of whole data
  // blocks, of one and two index blocks, and of a region's 4095 usable blocks.
  for (const size_t edge : {504, 512, 1024, 126 * 512, 252 * 512, 4095 * 512}) {
    lengths.insert(lengths.end(), {edge - 1, edge, edge + 1});
  }
  std::vector<BlockNumber> names;
  {
    BlkFile file("f");
    for (const size_t length : lengths) names.push_back(Put(file, Pattern(length)));
  }
  EXPECT_EQ(FileBytes("f")[0], 0b111) << "three full regions in the master map";
  {
    BlkFile file("f");
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_TRUE(Get(file, names[i]) == Pattern(lengths[i])) << lengths[i];
      StreamFile::Remove(file, names[i]);
    }
    file.Flush();
  }
  EXPECT_EQ(FileBytes("f"), std::string(512, '\0'));
}

TEST_F(Files, AStreamStoredAtOneGoLiesInTheFileAsAWriterLeavesIt) {
  for (const size_t length : {0, 1, 503, 504, 505, 1100}) {
    const std::string bytes = Pattern(length, 3);
    const auto fill = [&](const char* path, bool atOneGo) {
      BlkFile file(path);
      Put(file, Pattern(700));
      const BlockNumber first = atOneGo ? StreamFile::Store(file, bytes) : Put(file, bytes);
      file.Flush();
      EXPECT_EQ(Get(file, first), bytes) << length;
    };
    fill("writer", false);
    fill("one go", true);
    EXPECT_EQ(FileBytes("one go"), FileBytes("writer")) << length;
  }
}

TEST_F(Files, GatheredBlocksReadBackBeforeTheyAreFlushed) {
  BlkFile file("f");
  const BlockNumber flushed = Put(file, "flushed");
  const BlockNumber gathered = StreamFile::Store(file, "gathered");
  EXPECT_EQ(Get(file, gathered), "gathered");
  // This span takes in the block of the gathered stream, whose content is not in the file yet and
  // must not be replaced by what the file has there.
  file.ReadAhead(flushed, 3);
  EXPECT_EQ(Get(file, flushed), "flushed");
  EXPECT_EQ(Get(file, gathered), "gathered");
}

TEST_F(Files, WhatWasReadAheadNeverHidesALaterWrite) {
  BlkFile file("f");
  const BlockNumber block = Put(file, "before");
  file.ReadAhead(block, 1);
  StreamFile::Remove(file, block);
  // The copy read ahead is put to the test only if the same block is used again, so the test stops
  // otherwise.
  ASSERT_EQ(StreamFile::Store(file, "after"), block);
  EXPECT_EQ(Get(file, block), "after");
  file.Flush();
  EXPECT_EQ(Get(file, block), "after");
}

TEST_F(Files, AllocationSkipsMapsMendsAStaleMasterAndEndsWithAnError) {
  PutFile("f", std::string(512, '\0') + std::string(512, '\xFF'));
  // The master calls region 0 open but its map is full; block 4097 is the next region's map, so
  // 4098 is the first one to give out.
  EXPECT_EQ(BlkFile("f").Alloc(), 4098u);
  PutFile("f", std::string(512, '\xFF'));
  EXPECT_THROW(BlkFile("f").Alloc(), XError);
}

TEST_F(Files, AMapThatCannotBeReadIsNoEmptyMapAndNothingIsAllocatedWrittenOrCut) {
  std::vector<BlockNumber> names;
  {
    BlkFile file("f");
    for (int i = 0; i < 20; ++i) names.push_back(Put(file, Pattern(2500, i)));
  }
  const std::string stored = FileBytes("f");
  // Block 0 is the master map and block 1 the first region's. Were the latter read as zeros, the
  // new stream would land on the blocks of a stored one.
  for (const int64_t spot : {0, kBlockSize}) {
    {
      const UnreadableSpot unreadable("f", spot);
      EXPECT_THROW(
          {
            BlkFile file("f");
            Put(file, "overview");
          },
          XError)
          << spot;
    }
    EXPECT_TRUE(FileBytes("f") == stored) << spot;
  }
  BlkFile file("f");
  EXPECT_THAT(names, testing::Not(testing::Contains(Put(file, "overview"))));
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(Get(file, names[i]) == Pattern(2500, i)) << i;
}

TEST_F(Files, ADamagedStreamIsEmptyOrEndsEarlyAndIsNeverWrittenOver) {
  {
    BlkFile file("f");
    Put(file, Pattern(1500));
    Put(file, "short");
  }
  std::string bytes = FileBytes("f");
  // Offset 12 is the second block number in the head, so the first stream yields one block of 512
  // bytes and stops at the reference to map block 1.
  StoreLe<uint32_t>(&bytes[2 * kBlockSize + 12], 1);
  StoreLe<uint32_t>(&bytes[size_t{6} * kBlockSize], 0xFFFFFFFF);
  PutFile("f", bytes);

  {
    BlkFile file("f");
    EXPECT_EQ(Get(file, 2), Pattern(512));
    for (const BlockNumber block : {0u, 1u, 6u, 7u, 0xFFFFFFFFu}) EXPECT_EQ(Get(file, block), "");
    // A damaged record may name a map or a block that no stream holds.
    for (const BlockNumber block : {1u, 7u, 4097u, 0xFFFFFFFFu}) {
      EXPECT_THROW(Put(file, "over", block), XError) << block;
    }
  }
  EXPECT_EQ(FileBytes("f"), bytes);
}

// Read to its length, a stream whose length was garbled shorter still ends with a whole read.
TEST_F(Files, AStreamWhoseLengthWasGarbledShorterDoesNotEndWithItsBlocks) {
  // 300 and 299 fit the same first block, and 1024 and 1000 both need two data blocks, so counting
  // blocks would not tell these pairs apart. 126 * 512 fills its index block exactly and must
  // still count as ending with its blocks.
  const struct {
    size_t stored;
    size_t read;
  } cases[] = {{1, 1},
               {504, 504},
               {505, 505},
               {1500, 1500},
               {300, 299},
               {1500, 1400},
               {1500, 1000},
               {1024, 1000},
               {126 * 512 + 1, 126 * 512},
               {126 * 512, 126 * 512},
               {127 * 512, 126 * 512}};
  for (const auto& [stored, read] : cases) {
    SCOPED_TRACE(testing::Message() << stored << " read as " << read);
    BlockNumber first = 0;
    {
      BlkFile file("f");
      first = Put(file, Pattern(stored, 1));
    }
    std::string bytes = FileBytes("f");
    StoreLe<uint32_t>(&bytes[size_t{kBlockSize} * first], static_cast<uint32_t>(read));
    PutFile("f", bytes);
    BlkFile file("f");
    IStreamFile stream(file, first);
    EXPECT_EQ(stream.Read(SIZE_MAX), Pattern(read, 1));
    EXPECT_EQ(stream.EndsWithItsBlocks(), read == stored);
    fs::remove("f");
  }
}

TEST_F(Files, ARewriteEndsInTheOldStreamWithTheErrorOrInTheNewAndNeverOnFreeBlocks) {
  const std::string old = Pattern(70'000, 1);
  // Three bytes need no index block at all, while 90,000 need more blocks than the old stream, so
  // the rewrite is tried both ways.
  for (const std::string& replacement : {Pattern(3), Pattern(90'000, 2)}) {
    fs::remove("f");
    BlockNumber name = 0;
    {
      BlkFile file("f");
      name = Put(file, old);
    }
    ForEveryFileFault(
        [&] {
          BlkFile file("f");
          Put(file, replacement, name);
        },
        [&](bool raised) {
          BlkFile file("f");
          Put(file, Pattern(200'000, 3));  // Takes every block that the maps call free.
          EXPECT_TRUE(Get(file, name) == (raised ? old : replacement));
        });
  }
}

TEST_F(Files, AWriterThatFailsOrIsAbandonedLeavesNoTrace) {
  BlkFile file("f");
  const BlockNumber name = Put(file, Pattern(600));
  // Destroyed without CloseAndFlush, this writer must leave the 600 bytes as they were.
  OStreamFile(file, name).Write(Pattern(5000, 1));
  {
    // Declared first, the fault outlasts both streams, so their destructors run on the failing
    // disk too.
    const FaultyFileSystem fullDisk(1, Fault::StopThere);
    OStreamFile stream(file);
    OStreamStore out(stream);
    EXPECT_THROW(out << Pattern(1'000'000), XError);
  }
  EXPECT_EQ(Get(file, name), Pattern(600));
  // 600 bytes take blocks 2 to 4, so 5 shows that neither writer kept a block.
  EXPECT_EQ(file.Alloc(), 5u);
}

TEST_F(Files, FormattedStreamsCarryTextAndTellThePosition) {
  BlkFile file("f");
  OStreamFile writer(file);
  OStreamStore(writer) << 42 << ' ' << std::string(9000, 'x') << std::flush;
  writer.CloseAndFlush();

  IStreamFile reader(file, writer.FirstBlock());
  IStreamStore in(reader);
  int number = 0;
  std::string word;
  in >> number;
  EXPECT_EQ(in.tellg(), 2);
  in >> word;
  EXPECT_EQ(number, 42);
  EXPECT_EQ(word, std::string(9000, 'x'));
}

}  // namespace
}  // namespace nuvel
