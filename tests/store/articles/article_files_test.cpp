#include <algorithm>
#include <random>
#include <set>

#include "core/base/bytes.h"
#include "core/base/xerror.h"
#include "platform/system/event_loop.h"
#include "store/articles/article_index.h"
#include "store/articles/stored_group.h"
#include "store/articles/thread_map.h"
#include "support/engine/faulty_file_system.h"

namespace nuvel {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

const std::string kIndex = "00000001.idx";
constexpr size_t kRecordBytes = 32;
constexpr size_t kBlockBytes = 512;
const std::string kData = "00000001.dat";

std::string Zeros(size_t count) { return std::string(count, '\0'); }

void Patch(const std::string& path, size_t offset, std::string_view bytes) {
  PutFile(path, FileBytes(path).replace(offset, bytes.size(), bytes));
}

class ArticleFormat : public StoredGroup {};

TEST_F(ArticleFormat, FilesAreByteForByte) {
  Fetch({Post(1, "a"), Post(2, "b", "<1>"), Post(3, "c")});
  List().SetThreadWatch(SetN::Of({0}), WatchState::Watched);
  List().MarkSavedAsFile(1, "f");
  List().MarkRead(0, true);
  List().SetKeep(SetN::Of({1}), KeepState::Kept);
  List().SetKeep(SetN::Of({2}), KeepState::Purge);
  List().MarkForAttachmentRetrieval(SetN::Of({2}));
  CloseList();

  EXPECT_EQ(FileBytes(kIndex),
            Hex("00000000 FFFFFFFF 04000000") + Zeros(20) +
                Hex("02000000 00000000 01000000 00000000 00000000 0A000000 FCD8A269 1E00 0204"
                    "05000000 29000000 02000000 00000000 00000000 0A000080 38D9A269 2100 2504"
                    "04000000 00000000 03000000 00000000 00000000 0A000000 74D9A269 1E00 0300") +
                GroupProps().Encode() +
                Hex("0200 0600  0200 0100  0200 0300  0000  0200 0200  0200 0400  0200 0400"));
  const std::string stream =
      "b\tAnn <ann@example.org>\t<2>\t<1>\r\n"
      "X-Attachment: f\r\n\r\n\r\n[Saved as file: f]\r\n";
  EXPECT_EQ(FileBytes(kData).substr(5 * kBlockBytes, 8 + stream.size()),
            Hex("4A000000 00000000") + stream);
}

TEST_F(ArticleFormat, GroupWithoutArticlesKeepsOnlyItsOwnProperties) {
  Fetch({Post(1, "a")});
  EditProps([](GroupProps& props) { props.purging.bodyDays = 7; });
  List().DeleteSelected(SetN::Of({0}));
  CloseList();
  EXPECT_EQ(FileBytes(kIndex).size(), 32u + 452u);
  EXPECT_EQ(TakeSnapshot().count(kData), 0u);
  EXPECT_FALSE(ArticleList::HasNoArticles(1));
  EXPECT_EQ(List().GetGroupProps().purging.bodyDays, 7);

  List().SetGroupProps(GroupProps());
  EXPECT_EQ(TakeSnapshot().count(kIndex), 0u);
  EXPECT_TRUE(ArticleList::HasNoArticles(1));
}

TEST_F(ArticleFormat, OldFormatIsConvertedWhateverFails) {
  {
    BlkFile data(kData);
    GroupProps props;
    props.purging.bodyDays = 7;
    StreamFile::Store(data, "old\tAnn\t<1>\t\r\n");
    StreamFile::Store(data, Hex("C200") + props.Encode().substr(2, 192));
    StreamFile::Store(data, Hex("0200 0100  0000  0000  0000  0200 0100  0000"));
    data.Flush();
  }
  PutFile(kIndex, Hex("AA000000 39300000 00000000 00000000 03000000 04000000 BB000000 00000000"
                      "02000000 00000000 01000000 11111111 22222222 0A000000 FCD8A269 0E00 0300"));
  ForEveryFileFault(
      [&] { const ArticleListView view(store.docMgr, group); },
      [&](bool) {
        const ArticleItem item = List().GetItem(0);
        EXPECT_TRUE(item.subject == "old" && item.unread && item.keep == KeepState::Kept);
        EXPECT_EQ(List().GetHighestNumber(), 12345u);
        EXPECT_EQ(List().GetGroupProps().purging.bodyDays, 7);
        EXPECT_TRUE(CloseAndAudit().IsSound());
      });
  EXPECT_EQ(FileBytes(kIndex).substr(0, 32),
            Hex("AA000000 FFFFFFFF 02000000 00000000 00000000 00000000 BB000000 00000000"));
  EXPECT_NO_BLOCK_LOST();
}

// Its articles are 1 >2 >>3 4 5: the second has a long body and the fourth is marked.
class FilledGroup : public StoredGroup {
 protected:
  void SetUp() override {
    Fetch({Post(1, "a"), Post(2, "b", "<1>"), Post(3, std::string(600, 'c'), "<2>"), Post(4, "d"),
           Post(5, "e")});
    StoreBody(1, std::string(1500, 'x'));
    List().MarkSetRead(SetN::Of({0, 3}), true);
    List().MarkForRetrieval(SetN::Of({3}), true);
    CloseList();
  }

  // Everything that can be seen of the articles.
  std::string State() {
    std::string state = Outline();
    for (int index = 0; index < List().Count(); ++index) {
      const ArticleItem item = List().GetItem(index);
      state += FormatWhole("\n%s %s unread=%d marked=%d saved=%d body=%d %s", item.subject,
                           item.messageId, item.unread, item.marked, item.saved,
                           static_cast<int>(item.bodyState), TextOf(index));
    }
    return state;
  }
};

class ArticleFaults : public FilledGroup {
 protected:
  // Whichever file operation fails, the group is as before or as after; and when it is as before,
  // the failure was raised and the change can be made again.
  void ExpectAllOrNothing(
      const std::function<void()>& change, const std::function<void()>& alsoCheck = [] {}) {
    const DirectorySnapshot files = TakeSnapshot();
    const std::string before = State();
    change();
    const std::string after = State();
    ASSERT_NE(before, after);
    CloseList();
    RestoreSnapshot(files);

    const auto work = [&] {
      const std::shared_ptr<void> closing(nullptr, [this](void*) { CloseList(); });
      change();
    };
    ForEveryFileFault(work, [&](bool raised) {
      const std::string state = State();
      EXPECT_THAT(state, AnyOf(raised ? before : after, after));
      alsoCheck();
      if (state == before) change();
      EXPECT_EQ(State(), after);
      const BlockAudit audit = CloseAndAudit();
      EXPECT_TRUE(audit.IsSound()) << audit;
    });
  }
};

TEST_F(ArticleFaults, MergeThatAddsAndPurges) {
  const auto fetch = [&] {
    const auto buffer = List().BeginNewArticles(HeaderFetchMode::New, 4, 7);
    for (const MadeUpArticle& post : {Post(6, std::string(700, 'f'), "<2>"), Post(7, "g")}) {
      if (post.number >= buffer->FirstRequested()) buffer->AddOverviewLine(post.OverviewLine());
    }
    List().MergeNewArticles(*buffer, true);
  };
  EditProps([](GroupProps& props) { props.marking.beforeHeaders = false; });
  CloseList();
  ExpectAllOrNothing(fetch, [&] {
    fetch();
    EXPECT_EQ(Outline(), "2 >6 4 5 7");
    EXPECT_EQ(List().GetHighestNumber(), 7u);
  });
}

TEST_F(ArticleFaults, FirstMergeOfAGroup) {
  List().Clear();
  CloseList();
  ExpectAllOrNothing([&] { Fetch({Post(1, "a"), Post(2, "b")}); });
}

TEST_F(ArticleFaults, BodyWrite) {
  ExpectAllOrNothing([&] { StoreBody(3, std::string(3000, 'y')); });
}

TEST_F(ArticleFaults, BodyThatBecomesANote) {
  ExpectAllOrNothing([&] { List().MarkSavedAsFile(1, "pic.gif"); });
}

TEST_F(ArticleFaults, Delete) {
  ExpectAllOrNothing([&] { List().DeleteSelected(SetN::Of({1, 4})); });
}

// An open list knows its articles' keys without reading their lines; what it knows must stay true
// to the index, whichever change failed before.
TEST_F(ArticleFaults, OpenListThreadsAsAReopenedOneAfterAnyFault) {
  const DirectorySnapshot start = TakeSnapshot();
  const auto threadedAfterwards = [&] {
    List().Flush();
    const DirectorySnapshot before = TakeSnapshot();
    Fetch({Post(9, "i", "<3>"), Post(10, "j", "<7>")});
    const std::string whileOpen = State();
    CloseList();
    RestoreSnapshot(before);
    Fetch({Post(9, "i", "<3>"), Post(10, "j", "<7>")});
    return std::pair(whileOpen, State());
  };
  bool faultCame = true;
  for (int n = 1; faultCame && !HasFailure(); ++n) {
    SCOPED_TRACE(n);
    CloseList();
    RestoreSnapshot(start);
    Fetch({Post(6, "f", "<4>")});
    List().SetKeep(SetN::Of({5}), KeepState::Purge);
    try {
      const FaultyFileSystem disk(n, Fault::FailOnce);
      // As many articles come as go, and the order changes.
      Fetch({Post(7, "g", "<2>")});
      List().DeleteSelected(SetN::Of({0}));
      faultCame = disk.HasFailed();
    } catch (const XError&) {
    }
    const auto [whileOpen, reopened] = threadedAfterwards();
    EXPECT_EQ(whileOpen, reopened);
  }
}

TEST_F(ArticleFaults, OpenListGoesOnAfterAFullDisk) {
  const std::string before = State();
  {
    const FaultyFileSystem full(1, Fault::StopThere);
    EXPECT_THROW(Fetch({Post(6, "f")}, 4), XError);
    EXPECT_THROW(StoreBody(3, std::string(3000, 'y')), XError);
    EXPECT_THROW(List().DeleteSelected(SetN::Of({0})), XError);
    EXPECT_THROW(EditProps([](GroupProps&) {}), XError);
  }
  EXPECT_FALSE(List().GetGroupProps().HasOwnValues());
  EXPECT_EQ(State(), before);
  Fetch({Post(6, "f")});
  EXPECT_EQ(Outline(), "1 >2 >>3 4 5 6");
  EXPECT_NO_BLOCK_LOST();
}

TEST_F(ArticleFaults, StatesThatCannotBeSavedOnClosingAreReported) {
  List().MarkAllRead(true);
  {
    const FaultyFileSystem full(1, Fault::StopThere);
    CloseList();
  }
  PumpWaitingMessages();
  EXPECT_THAT(desktop.Texts(), ElementsAre(testing::HasSubstr(kIndex)));
}

class DamagedArticles : public FilledGroup {
 protected:
  // Gives the first article that body and closes the list; returns the first block
  // of its stream.
  BlockNumber StoreLongBodyOfTheFirst(const std::string& body) {
    StoreBody(0, body);
    CloseList();
    return LoadLe<uint32_t>(FileBytes(kIndex).data() + 1 * kRecordBytes);
  }
};

TEST_F(DamagedArticles, WrongCountLosesNothing) {
  const std::string sound = State();
  for (const char* count : {"00000000", "01000000", "03000000", "FFFFFF7F", "FFFFFFFF"}) {
    CloseList();
    Patch(kIndex, 8, Hex(count));
    EXPECT_EQ(State(), sound) << count;
  }
}

TEST_F(DamagedArticles, CutIndexShowsTheRecordsThatAreLeft) {
  PutFile(kIndex, FileBytes(kIndex).substr(0, 3 * kRecordBytes + 7));
  EXPECT_EQ(Outline(), "1 >2");
  EXPECT_TRUE(List().IsLastInThread(1));
}

TEST_F(DamagedArticles, IndexWithoutAWholeRecordCostsTheGroupNoBody) {
  const DirectorySnapshot sound = TakeSnapshot();
  for (const size_t length : {0, 1, 31, 32, 33, 63}) {
    RestoreSnapshot(sound);
    PutFile(kIndex, FileBytes(kIndex).substr(0, length));
    const std::string data = FileBytes(kData);
    EXPECT_EQ(List().Count(), 0);
    CloseList();
    EXPECT_EQ(FileBytes(kIndex).size(), length);
    EXPECT_TRUE(FileBytes(kData) == data) << length;
    EXPECT_FALSE(ArticleList::HasNoArticles(1)) << length;
  }
}

TEST_F(DamagedArticles, GarbledFormatMarkKeepsTheWholeRecordsBehindItThroughAFetch) {
  const std::string sound = State();
  const DirectorySnapshot files = TakeSnapshot();
  const std::pair<const char*, const char*> damage[] = {{"00000000", "06000000"},
                                                        {"FEFFFFFF", "06000000"},
                                                        {"39300000", "06000000"},
                                                        {"39300000", "FFFFFF7F"},
                                                        {"39300000", "00000000"}};
  for (const auto& [mark, count] : damage) {
    SCOPED_TRACE(FormatWhole("mark %s, count %s", mark, count));
    CloseList();
    RestoreSnapshot(files);
    Patch(kIndex, 4, Hex(mark));
    Patch(kIndex, 8, Hex(count));
    EXPECT_EQ(State(), sound);
    CloseList();
    Fetch({Post(9, "new", "<3>"), Post(10, "newer")});
    EXPECT_EQ(Outline(), "1 >2 >>3 >>>9 4 5 10");
    EXPECT_TRUE(TextOf(1) == std::string(1500, 'x'));
    EXPECT_NO_BLOCK_LOST();
  }
}

// Damage that leaves no trust in the records: before anything is written, the index and the data
// file are kept whole beside the group, which starts afresh; the user is told once.
TEST_F(DamagedArticles, FetchIntoADamagedGroupKeepsItsFilesWholeAndStartsAfresh) {
  const DirectorySnapshot sound = TakeSnapshot();
  const std::pair<const char*, std::function<void()>> damage[] = {
      {"empty", [] { PutFile(kIndex, ""); }},
      {"shorter than its header", [] { PutFile(kIndex, FileBytes(kIndex).substr(0, 31)); }},
      {"a header alone", [] { PutFile(kIndex, FileBytes(kIndex).substr(0, 32)); }},
      {"garbled mark, records cut",
       [] {
         Patch(kIndex, 4, Hex("39300000"));
         PutFile(kIndex, FileBytes(kIndex).substr(0, 3 * kRecordBytes + 7));
       }},
  };
  for (const auto& [name, harm] : damage) {
    SCOPED_TRACE(name);
    CloseList();
    RestoreSnapshot(sound);
    harm();
    const std::string index = FileBytes(kIndex);
    const std::string data = FileBytes(kData);
    EXPECT_EQ(List().Count(), 0);
    CloseList();  // A restart between opening and fetching changes nothing.

    const auto buffer = Receive({Post(9, "new")});
    EXPECT_THAT(buffer->Notice(),
                AllOf(HasSubstr(kIndex + ".damaged"), HasSubstr(kData + ".damaged")));
    List().MergeNewArticles(*buffer, true);
    EXPECT_EQ(Outline(), "9");
    EXPECT_EQ(Receive({Post(10, "newer")})->Notice(), "");
    EXPECT_NO_BLOCK_LOST();
    EXPECT_TRUE(FileBytes(kIndex + ".damaged") == index);
    EXPECT_TRUE(FileBytes(kData + ".damaged") == data);
  }
}

TEST_F(DamagedArticles, WhicheverFileOperationFailsTheDamagedFilesAreKeptWhole) {
  PutFile(kIndex, "cut");
  const std::string data = FileBytes(kData);
  const auto work = [&] {
    const std::shared_ptr<void> closing(nullptr, [this](void*) { CloseList(); });
    Fetch({Post(9, "new")});
  };
  ForEveryFileFault(work, [&](bool) {
    std::set<std::string> kept;
    for (const auto& [name, bytes] : TakeSnapshot()) {
      if (bytes == "cut") kept.insert("index");
      if (bytes == data) kept.insert("data");
    }
    EXPECT_THAT(kept, ElementsAre("data", "index"));
    EXPECT_TRUE(CloseAndAudit().IsSound());
  });
}

// Wherever setting the files aside, or the work after it, fails, what the user is told names the
// files that went aside, and a data file set aside has its index under the same suffix once the
// next fetch has set the rest aside.
TEST_F(DamagedArticles, WhicheverStepFailsTheUserIsToldWhereTheDamagedFilesWent) {
  std::string told;
  // As a fetch does, the notice is shown before the first header is stored.
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"fetch",
       [&] {
         const auto buffer = List().BeginNewArticles(HeaderFetchMode::All, 1, 9);
         told = buffer->Notice();
         buffer->AddOverviewLine(Post(9, "new").OverviewLine());
         List().MergeNewArticles(*buffer, true);
       }},
      {"own properties",
       [&] {
         EditProps([](GroupProps& props) { props.purging.bodyDays = 7; });
         if (!desktop.Texts().empty()) told = desktop.Texts().back();
       }},
  };
  const DirectorySnapshot sound = TakeSnapshot();
  for (const auto& [name, road] : roads) {
    SCOPED_TRACE(name);
    RestoreSnapshot(sound);
    PutFile(kIndex, "cut");
    const auto work = [&] {
      const std::shared_ptr<void> closing(nullptr, [this](void*) { CloseList(); });
      try {
        road();
      } catch (const XError& error) {
        told += error.what();
        throw;
      }
    };
    ForEveryFileFault(work, [&](bool) {
      told += Receive({})->Notice();
      CloseList();
      std::set<std::string> suffixes[2];
      for (const auto& [file, bytes] : TakeSnapshot()) {
        if (file.find(".damaged") == std::string::npos) continue;
        EXPECT_THAT(told, HasSubstr(file));
        suffixes[file.starts_with(kData)].insert(file.substr(kData.size()));
      }
      // An index set aside alone had no data file beside it.
      EXPECT_TRUE(std::ranges::includes(suffixes[0], suffixes[1]));
      told.clear();
    });
  }
}

TEST_F(DamagedArticles, FilesSetAsideBeforeAreNeverWrittenOver) {
  PutFile(kIndex + ".damaged", "first");
  PutFile(kIndex, "second");
  const std::string data = FileBytes(kData);
  EXPECT_THAT(Receive({})->Notice(), HasSubstr(kData + ".damaged.2"));
  EXPECT_EQ(FileBytes(kIndex + ".damaged"), "first");
  EXPECT_EQ(FileBytes(kIndex + ".damaged.2"), "second");
  EXPECT_TRUE(FileBytes(kData + ".damaged.2") == data);
}

// The group's own properties need an index: the damaged one is kept, not written over.
TEST_F(DamagedArticles, OwnPropertiesForADamagedGroupKeepItsFilesWhole) {
  PutFile(kIndex, "short");
  const std::string data = FileBytes(kData);
  EditProps([](GroupProps& props) { props.purging.bodyDays = 7; });
  EXPECT_THAT(desktop.Texts(), ElementsAre(HasSubstr(kIndex + ".damaged")));
  CloseList();
  EXPECT_EQ(FileBytes(kIndex + ".damaged"), "short");
  EXPECT_TRUE(FileBytes(kData + ".damaged") == data);
  EXPECT_EQ(List().GetGroupProps().purging.bodyDays, 7);
}

TEST_F(DamagedArticles, DefaultPropertiesForADamagedGroupRemoveNothing) {
  PutFile(kIndex, "short");
  List().SetGroupProps(GroupProps());
  CloseList();
  EXPECT_EQ(FileBytes(kIndex), "short");
}

TEST_F(DamagedArticles, TrailerThatCannotBeReadIsNotTakenForDefaultStates) {
  const std::string sound = State();
  CloseList();
  {
    const UnreadableSpot unreadable(kIndex, static_cast<int64_t>(FileBytes(kIndex).size()) - 1);
    EXPECT_THROW(List().MarkSetRead(SetN::Of({4}), true), XError);
    CloseList();
  }
  EXPECT_EQ(State(), sound);
}

// The records are trusted over the maps: no block that a stored article's stream runs through is
// handed to the next one, whichever map block was hit.
TEST_F(DamagedArticles, MapThatCallsStoredBlocksFreeHandsNoneOfThemOut) {
  StoreBody(0, std::string(700, 'a'));
  StoreBody(3, std::string(2000, 'd'));
  StoreBody(4, std::string(4200 * kBlockBytes, 'e'));  // Into the second region.
  CloseList();
  const auto oldTexts = [&] {
    std::vector<std::string> texts;
    for (int index = 0; index < 5; ++index) texts.push_back(TextOf(index));
    return texts;
  };
  const std::string stored = State();
  const std::vector<std::string> texts = oldTexts();
  const DirectorySnapshot sound = TakeSnapshot();
  const std::pair<const char*, std::pair<size_t, size_t>> damage[] = {
      {"master map", {0, kBlockBytes}},
      {"first region's map", {kBlockBytes, kBlockBytes}},
      {"one byte of it", {kBlockBytes + 1, 1}},
      {"second region's map", {4097 * kBlockBytes, kBlockBytes}},
  };
  for (const auto& [name, bytes] : damage) {
    SCOPED_TRACE(name);
    RestoreSnapshot(sound);
    Patch(kData, bytes.first, Zeros(bytes.second));
    EXPECT_EQ(State(), stored);
    CloseList();  // A restart between opening and fetching changes nothing.
    Fetch({Post(9, "new"), Post(10, "newer")});
    StoreBody(5, std::string(1200, 'n'));
    StoreBody(6, "newest");
    CloseList();
    EXPECT_TRUE(oldTexts() == texts);
    EXPECT_TRUE(TextOf(5) == std::string(1200, 'n'));
    EXPECT_EQ(TextOf(6), "newest");
    const BlockAudit audit = CloseAndAudit();
    EXPECT_TRUE(audit.IsSound()) << audit;
  }
}

// What a cut data file has lost is no article's: the records that named it keep what is left of
// their lines, the new texts are their own, and the file grows by no more than they need: the
// blocks that the records named beyond its end are not kept from use.
TEST_F(DamagedArticles, CutDataFileKeepsWhatIsLeftAndGrowsByNoMore) {
  Posts more;
  for (uint32_t number = 10; number < 300; ++number) more.push_back(Post(number, "more"));
  Fetch(more);
  CloseList();
  const std::string subjects[] = {"a", "b", std::string(600, 'c'), "d", "e"};
  const DirectorySnapshot sound = TakeSnapshot();
  const size_t soundSize = FileBytes(kData).size();
  for (const size_t blocks : {0, 1, 4, 7}) {
    SCOPED_TRACE(blocks);
    RestoreSnapshot(sound);
    PutFile(kData, FileBytes(kData).substr(0, blocks * kBlockBytes));
    EXPECT_EQ(List().Count(), 295);
    for (int index = 0; index < 5; ++index) {
      EXPECT_THAT(List().GetItem(index).subject, AnyOf(subjects[index], "")) << index;
      EXPECT_EQ(TextOf(index), "");
    }
    for (int index = 0; index < 5; ++index) StoreBody(index, std::string(700, 'a' + index));
    for (int index = 0; index < 5; ++index) {
      EXPECT_TRUE(TextOf(index) == std::string(700, 'a' + index));
    }
    CloseList();
    // With the maps gone, the new texts and the lines kept for them. Maps that are left still call
    // used what lay beyond the cut, which wastes room but harms no article.
    if (blocks <= 1) {
      EXPECT_LE(FileBytes(kData).size(), soundSize + 5 * 4 * kBlockBytes);
    }
    const BlockAudit audit = CloseAndAudit();
    EXPECT_TRUE(audit.IsSound()) << audit;
  }
}

// A line's first block whose length was hit makes a stream that runs through another article's
// body: nothing of it is shown as the line's, and it is never freed.
TEST_F(DamagedArticles, LineWhoseLengthWasHitShowsNothingOfAnotherStream) {
  const std::string records = FileBytes(kIndex);
  const BlockNumber second = LoadLe<uint32_t>(records.data() + 2 * kRecordBytes);
  const BlockNumber fifth = LoadLe<uint32_t>(records.data() + 5 * kRecordBytes);
  const std::string entries = FileBytes(kData).substr(second * kBlockBytes + 8, 12);
  Patch(kData, fifth * kBlockBytes, Hex("00060000 00000000") + entries);
  EXPECT_EQ(List().GetItem(4).subject, "");
  EXPECT_EQ(TextOf(4), "");
  StoreBody(4, "new");
  List().DeleteSelected(SetN::Of({4}));
  EXPECT_TRUE(TextOf(1) == std::string(1500, 'x'));
  EXPECT_EQ(List().FindText("xxx", 0), std::nullopt);
  const BlockAudit audit = CloseAndAudit();
  EXPECT_TRUE(audit.IsSound()) << audit;
}

// A record copied whole over another names the same stream with the same length, and whose it is
// cannot be told: neither record shows it, and whichever is deleted, purged or given a new text,
// the stream is neither freed nor written over.
TEST_F(DamagedArticles, StreamThatTwoRecordsNameIsNeitherRecordsNorFreed) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"delete", [&] { List().DeleteSelected(SetN::Of({4})); }},
      {"purge",
       [&] {
         List().SetKeep(SetN::Of({4}), KeepState::Purge);
         Fetch({});
       }},
      {"new body", [&] { StoreBody(4, "new body"); }},
      {"saved note", [&] { List().MarkSavedAsFile(4, "pic.gif"); }},
      {"delete both",
       [&] {
         List().DeleteSelected(SetN::Of({1, 4}));
       }},
  };
  const DirectorySnapshot sound = TakeSnapshot();
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    CloseList();
    RestoreSnapshot(sound);
    Patch(kIndex, 5 * kRecordBytes, FileBytes(kIndex).substr(2 * kRecordBytes, kRecordBytes));
    EXPECT_EQ(List().GetItem(1).bodyState, BodyState::HeaderOnly);
    change();
    StoreBody(0, std::string(3000, 'y'));
    EXPECT_TRUE(TextOf(0) == std::string(3000, 'y'));
    if (List().ArticleNumber(1) == 2) {
      EXPECT_EQ(TextOf(1), "");
    }
    const BlockAudit audit = CloseAndAudit();
    EXPECT_TRUE(audit.IsSound()) << audit;
    // The shared stream's four blocks, and the one of the record that was written over.
    EXPECT_EQ(audit.leaked, 5) << audit;
  }
}

// A record whose region lies in another article's stream makes both streams untrustworthy: neither
// record shows a text, the new texts that they are given are their own, and no freeing or storing
// afterwards touches the old blocks.
TEST_F(DamagedArticles, RecordsThatMeetInABlockShowNoTextAndFreeNone) {
  StoreBody(4, "e's body");
  CloseList();
  const BlockNumber second = LoadLe<uint32_t>(FileBytes(kIndex).data() + 2 * kRecordBytes);
  const std::pair<const char*, std::string> regions[] = {
      {"the other's first block", FileBytes(kIndex).substr(2 * kRecordBytes, 4)},
      {"a piece of the other's body", FileBytes(kData).substr(second * kBlockBytes + 8, 4)},
  };
  const DirectorySnapshot sound = TakeSnapshot();
  for (const auto& [name, region] : regions) {
    SCOPED_TRACE(name);
    RestoreSnapshot(sound);
    Patch(kIndex, 5 * kRecordBytes, region);
    for (const int index : {1, 4}) {
      EXPECT_EQ(List().GetItem(index).bodyState, BodyState::HeaderOnly);
      EXPECT_EQ(TextOf(index), "");
    }
    CloseList();
    StoreBody(4, std::string(900, 'y'));
    StoreBody(1, std::string(1200, 'w'));
    StoreBody(0, std::string(3000, 'z'));
    List().DeleteSelected(SetN::Of({1}));
    Fetch({Post(9, "new")});
    const auto textOfNumber = [&](uint32_t number) {
      for (int index = 0; index < List().Count(); ++index) {
        if (List().ArticleNumber(index) == number) return TextOf(index);
      }
      return std::string("none");
    };
    StoreBody(List().Count() - 1, std::string(1500, 'n'));
    EXPECT_TRUE(textOfNumber(1) == std::string(3000, 'z'));
    EXPECT_TRUE(textOfNumber(5) == std::string(900, 'y'));
    EXPECT_TRUE(textOfNumber(9) == std::string(1500, 'n'));
    const BlockAudit audit = CloseAndAudit();
    EXPECT_TRUE(audit.IsSound()) << audit;
  }
}

// A long body's further index block that was pointed at another article's block makes a chain that
// cannot be followed whole: giving it up, by a delete or a new body, frees nothing of the other
// article's, whose text stays as it was through the new texts stored afterwards.
TEST_F(DamagedArticles, LongBodyWhoseIndexBlockWasPointedElsewhereFreesNoOtherArticlesBlock) {
  const BlockNumber first = StoreLongBodyOfTheFirst(std::string(130 * kBlockBytes, 'l'));
  const std::string records = FileBytes(kIndex);
  const BlockNumber second = LoadLe<uint32_t>(records.data() + 2 * kRecordBytes);
  const std::pair<const char*, std::string> targets[] = {
      {"a piece of another's body", FileBytes(kData).substr(second * kBlockBytes + 8, 4)},
      {"another's first block", records.substr(2 * kRecordBytes, 4)},
      {"a line's only block", records.substr(4 * kRecordBytes, 4)},
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"delete", [&] { List().DeleteSelected(SetN::Of({0})); }},
      {"purge",
       [&] {
         List().SetKeep(SetN::Of({0}), KeepState::Purge);
         Fetch({});
       }},
      {"new body", [&] { StoreBody(0, "new body"); }},
  };
  const DirectorySnapshot sound = TakeSnapshot();
  for (const auto& [target, region] : targets) {
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(std::string(target) + ", " + name);
      RestoreSnapshot(sound);
      Patch(kData, first * kBlockBytes + 4, region);
      const std::string subject = List().GetItem(2).subject;
      change();
      for (int body = 0; body < 4; ++body) StoreBody(3, std::string(600 + body, 'n'));
      Fetch({Post(9, "new"), Post(10, "newer")});
      CloseList();
      EXPECT_TRUE(TextOf(List().Count() == 7 ? 1 : 0) == std::string(1500, 'x'));
      EXPECT_EQ(List().GetItem(List().Count() == 7 ? 2 : 1).subject, subject);
      const BlockAudit audit = CloseAndAudit();
      EXPECT_TRUE(audit.IsSound()) << audit;
    }
  }
}

// A body whose chain breaks still counts as stored, and every reader refuses it: before, a request
// for it skipped it, and nothing could bring it back.
TEST_F(DamagedArticles, BodyWhoseChainBreaksIsRetrievedAgainAndGetsAStreamOfItsOwn) {
  const BlockNumber first = StoreLongBodyOfTheFirst(std::string(130 * kBlockBytes, 'l'));
  Patch(kData, first * kBlockBytes + 4, Hex("00000000"));
  List().RetrieveBodies(SetN::Of({0, 1}), true);
  ASSERT_EQ(store.online.bodyRequests.size(), 1u);
  EXPECT_EQ(store.online.bodyRequests[0].articles, SetN::Of({0}));

  StoreBody(0, "again");
  EXPECT_EQ(TextOf(0), "again");
  EXPECT_TRUE(TextOf(1) == std::string(1500, 'x'));
  const BlockAudit audit = CloseAndAudit();
  EXPECT_TRUE(audit.IsSound()) << audit;
}

// The maps still call used the blocks that a cut took, so the file grows past them with zeros:
// the body's chain then ran whole, its lost part read as NULs, and no request replaced it.
TEST_F(DamagedArticles, BodyThatACutDataFileLostPartOfIsRetrievedAgainOnceTheFileGrowsPastIt) {
  const std::string body(20 * kBlockBytes, 'l');
  const BlockNumber first = StoreLongBodyOfTheFirst(body);
  PutFile(kData, FileBytes(kData).substr(0, (first + 10) * kBlockBytes + 100));
  StoreBody(4, std::string(40 * kBlockBytes, 'e'));
  const auto stream = List().OpenBodyStream(0);
  stream->Read(stream->Length());
  EXPECT_FALSE(stream->IsWhole());
  List().RetrieveBodies(SetN::Of({0, 4}), true);
  ASSERT_EQ(store.online.bodyRequests.size(), 1u);
  EXPECT_EQ(store.online.bodyRequests[0].articles, SetN::Of({0}));

  StoreBody(0, body);
  CloseList();
  EXPECT_TRUE(TextOf(0) == body);
  EXPECT_TRUE(TextOf(4) == std::string(40 * kBlockBytes, 'e'));
  const BlockAudit audit = CloseAndAudit();
  EXPECT_TRUE(audit.IsSound()) << audit;
}

TEST_F(DamagedArticles, RegionsThatRecordsShareAreCountedWhereverTheyLie) {
  constexpr BlockNumber kFarOut = (BlockNumber{1} << 24) + 5;
  for (const size_t record : {1, 3, 4}) Patch(kIndex, record * kRecordBytes, Hex("05000001"));
  Patch(kIndex, 5 * kRecordBytes, FileBytes(kIndex).substr(2 * kRecordBytes, 4));
  ArticleIndex stored(kIndex);
  const BlockNumber second = stored.Get(1).region;
  EXPECT_THAT(stored.SharedRegions(), ElementsAre(Pair(second, 2), Pair(kFarOut, 3)));
  ArticleRec moved = stored.Get(0);
  moved.region = 99;
  stored.Put(0, moved);
  EXPECT_THAT(stored.SharedRegions(), ElementsAre(Pair(second, 2), Pair(kFarOut, 2)));
  stored.Put(2, moved);
  EXPECT_THAT(stored.SharedRegions(), ElementsAre(Pair(second, 2)));
}

TEST_F(DamagedArticles, RandomDamageHarmsNoOperation) {
  const DirectorySnapshot sound = TakeSnapshot();
  std::mt19937 random(1);
  for (int round = 0; round < 150; ++round) {
    RestoreSnapshot(sound);
    for (int hit = 0; hit < 6; ++hit) {
      const size_t indexSize = FileBytes(kIndex).size();
      const size_t places[] = {random() % (6 * kRecordBytes), indexSize - 1 - random() % 20,
                               random() % 10 * kBlockBytes + random() % 16};
      const int place = static_cast<int>(random() % 3);
      Patch(place < 2 ? kIndex : kData, places[place], std::string(1, static_cast<char>(random())));
    }
    State();
    ThreadMap rows;
    List().BuildThreadMap(true, rows);
    // A damaged format mark leaves no row at all.
    EXPECT_EQ(rows.Count() > 0 ? rows.Get(rows.Count() - 1).End() : 0, List().Count());
    List().FindText("nowhere", 0);
    List().SetThreadWatch(SetN::Of({2}), WatchState::Watched);
    List().MarkSavedAsFile(1, "f");
    StoreBody(1, "text");
    List().DeleteSelected(SetN::Of({0}));
    Fetch({Post(9, "new", "<3>")});
    EXPECT_NE(List().FindText("new", 0), std::nullopt);
    CloseList();
  }
}

}  // namespace
}  // namespace nuvel
