/*
 * Runs the out-box on real files: messages are stored through a MsgView, sending is asked of
 * recorded tasks, and the tests then play the task themselves by building the parts and reporting
 * the result with SendDone. "outbox.idx" holds one record per message, and the key in it is the
 * number of the block in "outbox.dat" where the message's text begins. Many tests damage these two
 * files by hand and check that no text is lost, sent under another's record or overwritten. The
 * out-box has to be closed while the files are changed, so the helpers that do so reset the view,
 * and Box() opens it again on the next use.
 */
#include <gmock/gmock.h>

#include <set>
#include <span>
#include <sstream>

#include "core/base/bytes.h"
#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/files/stream_file.h"
#include "core/settings/settings.h"
#include "online/outbox/msg_view.h"
#include "online/outbox/signature_table.h"
#include "store/articles/article_list_view.h"
#include "support/engine/fake_clock.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/recording_compose_windows.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/sharutils.h"
#include "support/engine/test_store.h"

namespace nuvel {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::ThrowsMessage;

using Fields = std::vector<std::pair<FIELD, std::string>>;

// Notes each request as "post 0" or "mail 2" and sends nothing. The answer is `accepts`, so a test
// can also play a task list that turns requests down.
class RecordingTasks : public OutBoxTasks {
 public:
  bool PostArticle(int index) override { return Note("post", index); }
  bool SendMail(int index) override { return Note("mail", index); }

  bool accepts = true;
  std::vector<std::string> requests;

 private:
  bool Note(std::string_view kind, int index) {
    requests.push_back(FormatString("%s %d", kind, index));
    return accepts;
  }
};

class OutBoxTest : public testing::Test, protected TestStore {
 protected:
  // The out-box is registered before any view can open it. Only the news server is set: articles
  // can be sent at once, while mail waits until a test names a mail server.
  OutBoxTest() {
    docMgr.Register(std::make_unique<OutBoxIndexEntry>(tasks, windows));
    SetStringSetting(SettingId::ProfileEMailAddress, "me@example.org");
    SetStringSetting(SettingId::ServersNewsServer, "news");
  }

  // Opens the out-box on first use and again after each view.reset(). A reference kept across a
  // reset is dangling, which is why the tests call Box() afresh each time.
  OutBox& Box() {
    if (!view) view.emplace(docMgr);
    return view->GetOutBox();
  }

  using Damages = std::span<const std::pair<const char*, std::function<void()>>>;

  // Each damage is made afresh on the files as they are now, with the out-box closed, and then
  // `check` runs.
  void ForEachDamage(Damages damages, const std::function<void()>& check) {
    view.reset();
    const DirectorySnapshot sound = TakeSnapshot();
    for (const auto& [damage, make] : damages) {
      SCOPED_TRACE(damage);
      // This also takes back what the last `check` wrote to the files. `check` must therefore
      // close the view before it returns, and must clear by itself what lives only in memory, such
      // as tasks.requests or windows.opened.
      RestoreSnapshot(sound);
      make();
      check();
    }
  }

  static void StoreIn(MsgView& message, StoreMode mode, const Fields& values,
                      const std::string& body) {
    MsgFields fields;
    for (const auto& [field, value] : values) fields.Set(field, value);
    TextBuf text;
    text.Append(WithCrLf(body));
    // A To field makes the message a mail; without one it is stored as an article.
    message.StoreMessage(fields.Has(FIELD::To), mode, fields, text);
  }

  // Adds a new message and returns its index. The MsgView is gone on return, so the message does
  // not count as open afterwards.
  int Store(StoreMode mode, const Fields& values, const std::string& body = "Text\n") {
    Box();
    MsgView message(docMgr, 0, 0);
    StoreIn(message, mode, values, body);
    return message.Index();
  }

  void StoreAgain(int index, StoreMode mode, const Fields& values,
                  const std::string& body = "Other text\n") {
    MsgView message(docMgr, index);
    StoreIn(message, mode, values, body);
  }

  static Fields Article(const std::string& subject) {
    return {{FIELD::Newsgroups, "misc.test"}, {FIELD::Subject, subject}};
  }

  static Fields Attaching(const std::string& path, const std::string& subject = "Pic") {
    Fields fields = Article(subject);
    fields.emplace_back(FIELD::XAttachment, path);
    return fields;
  }

  // With LF line ends.
  std::optional<std::string> BuildNext(int index, PartState& state) {
    std::ostringstream out;
    if (!Box().BuildOutgoing(index, out, &envelope, state)) return std::nullopt;
    std::string text = out.str();
    std::erase(text, '\r');
    // Taking out every CR and putting CR LF back gives the same text only if each line ended in CR
    // LF to begin with; a lone CR or LF would show as a difference.
    EXPECT_EQ(WithCrLf(text), out.str());
    return text;
  }

  // Stores a new message and builds it to its last part. SendDone is not called, so the messages
  // of earlier calls stay in the out-box with lower indexes.
  std::vector<std::string> Wire(const Fields& fields, const std::string& body = "Text\n") {
    const int index = Store(StoreMode::SendLater, fields, body);
    std::vector<std::string> parts;
    PartState state;
    while (const auto part = BuildNext(index, state)) parts.push_back(*part);
    return parts;
  }

  // "subject: body" of every message.
  std::vector<std::string> Contents() {
    std::vector<std::string> contents;
    for (int index = 0; index < Box().Count(); ++index) {
      MsgFields fields;
      std::ostringstream body;
      Box().ReadMessage(index, fields, &body);
      // Trimming takes off the line end of the body, so a stored "Text" line under the subject One
      // reads as "One: Text".
      contents.push_back(fields.Value(FIELD::Subject) + ": " + TrimBlanks(body.str()));
    }
    return contents;
  }

  OutBoxStatus StatusOf(int index) { return Box().ReadItem(index).status; }

  // As a damaged disk may leave "outbox.idx".
  void DamageKey(int index, uint32_t key) {
    view.reset();
    std::string records = FileBytes("outbox.idx");
    StoreLe<uint32_t>(&records[static_cast<size_t>(index) * OutBoxRec::kSize], key);
    PutFile("outbox.idx", records);
  }

  // Where a text's first block keeps its length and the blocks that hold its bytes.
  static constexpr size_t kLengthAt = 0;
  // The block numbers follow the first 8 bytes, 4 bytes each: entry 0 is at byte 8 and entry 1 at
  // byte 12.
  static constexpr size_t EntryAt(int entry) { return 8 + 4 * size_t(entry); }

  // As a damaged disk may leave the first block of the text of the record at `index`.
  void DamageHead(int index, const std::vector<std::pair<size_t, uint32_t>>& values) {
    // The key has to be read while the out-box is open, before the reset on the next line. The
    // offsets in `values` count from the start of the block that it names.
    const uint32_t key = Box().KeyOf(index);
    view.reset();
    std::string bytes = FileBytes("outbox.dat");
    for (const auto& [at, value] : values) StoreLe<uint32_t>(&bytes[key * kBlockSize + at], value);
    PutFile("outbox.dat", bytes);
  }

  // The record at `copy` names the text of `original`.
  void NameOneText(int original, int copy) { DamageKey(copy, Box().KeyOf(original)); }

  // As a damaged disk may leave the maps of "outbox.dat".
  void FreeInMap(uint32_t block) {
    // The block is freed through a second BlkFile on the same file, so the out-box must not have
    // it open with maps of its own.
    view.reset();
    BlkFile texts("outbox.dat");
    texts.Free(block);
    texts.Flush();
  }

  uint32_t FirstDataBlockOf(int index) { return DataBlocksOf(index).front(); }
  uint32_t LastDataBlockOf(int index) { return DataBlocksOf(index).back(); }

  // Lists the blocks that hold the text's bytes, without the block that the key names. The out-box
  // is closed afterwards, so callers fetch these numbers before they begin their damage.
  std::vector<BlockNumber> DataBlocksOf(int index) {
    const uint32_t key = Box().KeyOf(index);
    view.reset();
    BlkFile texts("outbox.dat");
    return StreamFile::BlocksBehind(texts, key);
  }

  // The first data block of the second region of "outbox.dat", which the file holds only once the
  // first region is full.
  static constexpr BlockNumber kSecondRegion = 4098;

  // As a damaged disk may leave the maps: every block of the first region in use.
  void FillFirstRegion() {
    view.reset();
    std::string bytes = FileBytes("outbox.dat");
    bytes[0] = 1;
    // Block 1 holds the map of the first region. With all its bits set no block there is free, and
    // the next new text has to go into the second region.
    std::fill_n(&bytes[kBlockSize], kBlockSize, '\xFF');
    PutFile("outbox.dat", bytes);
  }

  FakeClock clock;
  RecordingDesktop desktop;
  RecordingTasks tasks;
  RecordingComposeWindows windows;
  EnvelopeList envelope;
  // Declared last and so destroyed first, while the tasks, windows and clock that the out-box may
  // use are still there.
  std::optional<OutBoxView> view;
};

TEST_F(OutBoxTest, FilesHaveTheirFormat) {
  Store(StoreMode::Hold, Article("One"));
  Store(StoreMode::SendNow, {{FIELD::To, "a@b"}});
  Box().SendDone(1, SendResult::Failed);

  // Numbers are stored low byte first: 02000000 is key 2, and 402AA469 is 0x69A42A40 or 1772366400
  // seconds, which is 12:00 on 1 March 2026, the same moment as in the Date field below.
  EXPECT_EQ(FileBytes("outbox.idx"), Hex("02000000 00 00 402AA469 000000000000"
                                         "03000000 19 00 402AA469 000000000000"));
  EXPECT_THAT(FileBytes("outbox.dat"),
              HasSubstr(WithCrLf("Date: Sun, 01 Mar 2026 12:00:00 GMT\nSubject: One\n"
                                 "Newsgroups: misc.test\n\nText\n")));
}

// A clock past the last stamp once wrapped the stored time round to 1970, which sorted and showed
// the message as the oldest; its Date field keeps the clock as it is.
TEST_F(OutBoxTest, StoredTimeHoldsAfterTwoThousandThirtyEightAndStopsAtTheLastStamp) {
  // The first clock is past 2147483647, the end of a signed 32-bit time, and still fits an
  // unsigned one. The second is a day past 4294967295, so the record stops there while the Date
  // field goes on to 8 February 2106.
  const struct {
    int64_t clock;
    int64_t stored;
    const char* date;
  } cases[] = {
      {2'222'164'806, 2'222'164'806, "Date: Fri, 01 Jun 2040 "},
      {int64_t{UINT32_MAX} + 86'400, UINT32_MAX, "Date: Mon, 08 Feb 2106 "},
  };
  for (const auto& c : cases) {
    clock.SetUtcSeconds(c.clock);
    Store(StoreMode::Hold, Article("One"));
    // Closing first makes the next line read the time from the file and not from memory. The cases
    // share one out-box, so the newest message is the last.
    view.reset();
    EXPECT_EQ(Box().ReadItem(Box().Count() - 1).time, c.stored);
    EXPECT_THAT(FileBytes("outbox.dat"), HasSubstr(c.date));
  }
}

TEST_F(OutBoxTest, MessageKeepsItsKeyThroughEveryStatus) {
  Store(StoreMode::Hold, Article("One"));
  const uint32_t key = Box().KeyOf(0);
  // The new text is far longer than the first and needs more room, yet the key must stay the same.
  StoreAgain(0, StoreMode::SendLater, Article("Two"), std::string(3000, 'x'));
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Queued);
  Box().SendQueued();
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Sending);
  Box().SendDone(0, SendResult::Failed);
  EXPECT_TRUE(Box().ReadItem(0).failed);
  Box().SendQueued();
  Box().SendDone(0, SendResult::Sent);
  EXPECT_FALSE(Box().ReadItem(0).failed);
  // Holding a message that has been sent changes its text and leaves its status at Sent.
  StoreAgain(0, StoreMode::Hold, Article("Three"));

  EXPECT_EQ(StatusOf(0), OutBoxStatus::Sent);
  EXPECT_EQ(Box().KeyOf(0), key);
  EXPECT_THAT(Contents(), ElementsAre("Three: Other text"));
  EXPECT_THAT(tasks.requests, ElementsAre("post 0", "post 0"));
}

// One missing server stops the whole round: the article waits too, although its news server is
// set. The 3 returned later is not the number of requests, for the held message is passed over and
// only two are made.
TEST_F(OutBoxTest, NothingIsQueuedWhileANeededServerIsMissing) {
  Store(StoreMode::SendLater, Article("One"));
  Store(StoreMode::Hold, Article("Held"));
  Store(StoreMode::SendLater, {{FIELD::To, "a@b"}});
  EXPECT_EQ(Box().SendQueued(), 0);
  EXPECT_THAT(desktop.Texts(), ElementsAre(HasSubstr("Email Server")));
  EXPECT_THAT(tasks.requests, IsEmpty());

  SetStringSetting(SettingId::ServersMailServer, "mail");
  EXPECT_EQ(Box().SendQueued(), 3);
  EXPECT_THAT(tasks.requests, ElementsAre("post 0", "mail 2"));
}

TEST_F(OutBoxTest, DeletingSparesOpenMessagesAndEverythingFollowsItsRecord) {
  for (const char* subject : {"A", "B", "C"}) Store(StoreMode::Hold, Article(subject));
  const MsgView sending(docMgr, Store(StoreMode::SendNow, Article("D")));
  const MsgView deleted(docMgr, 2);
  const uint32_t freedKey = Box().KeyOf(0);
  // A window keeps B from being deleted. A MsgView alone does not: C goes although `deleted`
  // refers to it, and that view then gives -1 as its index.
  Box().OpenMessage(1);
  Box().DeleteRecords(SetN::Of({0, 1, 2}));

  EXPECT_THAT(Contents(), ElementsAre("B: Text", "D: Text"));
  // D moved from index 3 to 1 when A and C went, and its view and status moved with it.
  EXPECT_EQ(sending.Index(), 1);
  EXPECT_EQ(deleted.Index(), -1);
  EXPECT_EQ(StatusOf(1), OutBoxStatus::Sending);
  // A's block is free again and goes to the next text, which shows that deleting gives the room
  // back.
  EXPECT_EQ(Box().KeyOf(Store(StoreMode::Hold, Article("E"))), freedKey);
}

TEST_F(OutBoxTest, TextThatTwoRecordsNameIsSentByNeitherAndFreedByNeither) {
  Store(StoreMode::SendLater, Article("Post"));
  Store(StoreMode::SendLater, {{FIELD::To, "a@b"}, {FIELD::Subject, "Mail"}});
  Store(StoreMode::SendLater, Article("Other"));
  NameOneText(0, 1);
  SetStringSetting(SettingId::ServersMailServer, "mail");

  EXPECT_EQ(Box().SendQueued(), 3);
  EXPECT_THAT(tasks.requests, ElementsAre("post 2"));
  // Neither record can show that the text is its own, so both are held and marked as failed, and
  // only "Other" is requested.
  for (const int index : {0, 1}) {
    EXPECT_EQ(StatusOf(index), OutBoxStatus::Held);
    EXPECT_TRUE(Box().ReadItem(index).failed);
  }
  Box().DeleteRecords(SetN::Of({1}));
  // Had deleting record 1 freed the shared text, this mail would be written there and "Post" would
  // read as "Secret".
  Store(StoreMode::Hold, {{FIELD::To, "c@d"}, {FIELD::Subject, "Private"}}, "Secret\n");
  EXPECT_THAT(Contents(), ElementsAre("Post: Text", "Other: Text", "Private: Secret"));
}

TEST_F(OutBoxTest, StoringOneOfTwoRecordsThatNameOneTextGivesItATextOfItsOwn) {
  for (const char* subject : {"A", "B"}) Store(StoreMode::Hold, Article(subject));
  NameOneText(0, 1);
  MsgView second(docMgr, 1);
  StoreIn(second, StoreMode::SendLater, Article("B"), "Own\n");

  EXPECT_THAT(Contents(), ElementsAre("A: Text", "B: Own"));
  // The view that stored the message has to follow it to its new key, or its next save would go to
  // A's text.
  EXPECT_EQ(second.Key(), Box().KeyOf(1));
  EXPECT_NE(Box().KeyOf(0), Box().KeyOf(1));
  // The record now has a text to itself, so storing it again keeps the key.
  StoreAgain(1, StoreMode::Hold, Article("B"), "Again\n");
  EXPECT_EQ(second.Key(), Box().KeyOf(1));
  // With the second record gone to its own text, A's can be freed; storing C then shows that B
  // lost nothing by it.
  Box().DeleteRecords(SetN::Of({0}));
  Store(StoreMode::Hold, Article("C"));
  EXPECT_THAT(Contents(), ElementsAre("B: Again", "C: Text"));
}

TEST_F(OutBoxTest, RecordThatNamesAPieceOfAnotherTextNeitherFreesNorOverwritesIt) {
  const std::string longText(600, 'l');
  Store(StoreMode::Hold, Article("Long"), longText);
  Store(StoreMode::Hold, Article("Short"));
  const uint32_t key = Box().KeyOf(0);
  view.reset();
  // The lambda runs before DamageKey is entered, and its BlkFile is closed again by then. The 600
  // characters give the long text data blocks beyond its first block, and record 1 now names one
  // of them.
  DamageKey(1, [&] {
    BlkFile texts("outbox.dat");
    return StreamFile::BlocksBehind(texts, key).front();
  }());
  const DirectorySnapshot damaged = TakeSnapshot();
  const std::function<void()> changes[] = {
      [&] { Box().DeleteRecords(SetN::Of({1})); },
      [&] { StoreAgain(1, StoreMode::Hold, Article("Short"), "Own\n"); },
  };
  for (const auto& change : changes) {
    RestoreSnapshot(damaged);
    change();
    // A text this long takes several blocks, so it would land on any block of "Long" that the
    // change had wrongly freed.
    Store(StoreMode::Hold, Article("New"), std::string(600, 'n'));
    EXPECT_EQ(Contents().front(), "Long: " + longText);
    view.reset();
  }
}

// A damaged record whose text runs into a sound one leaves that one its own; but storing the sound
// one again must not free the blocks that the damaged one runs through, or the next mail lands
// there and reads as the damaged record's text.
TEST_F(OutBoxTest, StoringAgainATextThatADamagedOneRunsIntoHandsNoneOfItsBlocksToTheNextMail) {
  Store(StoreMode::Hold, Article("Long"), std::string(600, 'l'));
  Store(StoreMode::SendLater, Article("Post"), std::string(600, 'p'));
  const BlockNumber shared = FirstDataBlockOf(0);
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"the post's key names a block of the long text", [&] { DamageKey(1, shared); }},
      {"the post's text is made longer and runs into a block of the long text",
       [&] {
         // The post now claims 1200 bytes; its second entry leads to the long text's first data
         // block and its third names none.
         DamageHead(1, {{kLengthAt, 1200}, {EntryAt(1), shared}, {EntryAt(2), 0}});
       }},
  };
  ForEachDamage(damages, [&] {
    const std::string sharedBytes = FileBytes("outbox.dat").substr(shared * kBlockSize, kBlockSize);
    Box();  // The out-box stays open, as its window keeps it, from the change to the next mail.
    // The short text no longer needs the long one's blocks, so this is where the shared block
    // could be handed out.
    StoreAgain(0, StoreMode::Hold, Article("Long"), "Short\n");
    Store(StoreMode::SendNow, {{FIELD::To, "c@x.example"}, {FIELD::Subject, "Private"}},
          "Secret\n");
    view.reset();

    EXPECT_TRUE(FileBytes("outbox.dat").substr(shared * kBlockSize, kBlockSize) == sharedBytes)
        << "the block that both texts run through was written";
    // What the damaged post reads as is left open, as long as none of the new mail is in it.
    EXPECT_THAT(Contents(),
                ElementsAre("Long: Short", Not(HasSubstr("Secret")), "Private: Secret"));
    EXPECT_EQ(StatusOf(1), OutBoxStatus::Held);
    // No mail server is set, so the mail waits, and the trouble with the post must not mark it as
    // failed.
    EXPECT_EQ(StatusOf(2), OutBoxStatus::Queued);
    EXPECT_FALSE(Box().ReadItem(2).failed);
    view.reset();
  });
}

// Read to its end, a text that another's crosses may show the other's lines; sent from its window
// as if it were its own, it would post them.
TEST_F(OutBoxTest, MessageThatCannotBeTrustedWithItsTextOpensAsNotReadWhole) {
  Store(StoreMode::Hold, {{FIELD::To, "c@x.example"}, {FIELD::Subject, "Private"}},
        std::string(600, 's'));
  Store(StoreMode::SendLater, Article("Post"), std::string(600, 'p'));
  const BlockNumber privateBlock = LastDataBlockOf(0);
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"the post's text runs on into the mail's last block",
       [&] {
         // The post's second entry now leads to the mail's last block, so reading on from the
         // post's own first lines would show lines of the private mail.
         DamageHead(1, {{EntryAt(1), privateBlock}});
       }},
      {"the post names the mail's text", [&] { NameOneText(0, 1); }},
  };
  ForEachDamage(damages, [&] {
    windows.opened.clear();
    Box().OpenMessage(1);
    ASSERT_EQ(windows.opened.size(), 1U);
    EXPECT_TRUE(windows.opened[0].partlyRead);
    view.reset();
  });
}

TEST_F(OutBoxTest, KeyThatHeadsNoTextOfItsOwnIsHeldAndNoNewTextLandsOnIt) {
  Store(StoreMode::Hold, Article("Long"), std::string(600, 'l'));
  Store(StoreMode::SendLater, Article("Post"), std::string(600, 'p'));
  Store(StoreMode::Hold, Article("Last"));
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"the map calls the post's block free", [&] { FreeInMap(Box().KeyOf(1)); }},
      {"the map calls the last block of the post's text free",
       [&] { FreeInMap(LastDataBlockOf(1)); }},
      {"the post's key names a block inside a held text, which is then deleted",
       [&] {
         // The key must be read and planted before the delete. Afterwards the block that it names
         // is free, and a new text could be given it.
         DamageKey(1, FirstDataBlockOf(0));
         Box().DeleteRecords(SetN::Of({0}));
         view.reset();
       }},
      {"the post's key lies in a region that the file does not hold yet",
       [&] {
         // 4098 is the first block that a text can get once the first region is full, so the next
         // mail would be given the very block that the post's key names.
         DamageKey(1, kSecondRegion);
         FillFirstRegion();
       }},
  };
  ForEachDamage(damages, [&] {
    // The post is the last but one in each case: index 1 of 3 records, or index 0 of 2 where the
    // long text was deleted. After two more mails it is at Count() - 4.
    const std::string before = Contents()[Box().Count() - 2];
    Store(StoreMode::SendNow, {{FIELD::To, "c@x.example"}, {FIELD::Subject, "Private"}}, "One\n");
    Store(StoreMode::SendNow, {{FIELD::To, "d@x.example"}, {FIELD::Subject, "Private"}}, "Two\n");
    SetStringSetting(SettingId::ServersMailServer, "mail");
    Box().SendQueued();

    std::set<uint32_t> keys;
    for (int index = 0; index < Box().Count(); ++index) keys.insert(Box().KeyOf(index));
    // Two records with one key would make the set smaller than the out-box.
    EXPECT_EQ(std::ssize(keys), Box().Count());
    const std::vector<std::string> contents = Contents();
    // A mail written over by another would be missing here, and one that the post's key also
    // reached would be counted twice.
    EXPECT_EQ(std::ranges::count(contents, "Private: One"), 1);
    EXPECT_EQ(std::ranges::count(contents, "Private: Two"), 1);
    const int post = Box().Count() - 4;
    EXPECT_EQ(contents[post], before);
    EXPECT_EQ(StatusOf(post), OutBoxStatus::Held);
    EXPECT_TRUE(Box().ReadItem(post).failed);
    EXPECT_THAT(tasks.requests, Each(StartsWith("mail")));
    // Requests are kept in memory, which restoring the files does not touch.
    tasks.requests.clear();
    // Stored again, the post gets a text of its own and what its key named stays as it was.
    const uint32_t damagedKey = Box().KeyOf(post);
    StoreAgain(post, StoreMode::Hold, Article("Post"), "Own\n");
    EXPECT_NE(Box().KeyOf(post), damagedKey);
    EXPECT_EQ(Contents()[post], "Post: Own");
    view.reset();
  });
}

TEST_F(OutBoxTest, TextThatCannotBeReadWholeIsNotSentAndStaysQueuedAsFailed) {
  std::string lines;
  // Each line takes 20 bytes with its CR LF, 1800 in all, so the text runs over several blocks.
  for (int line = 1; line <= 90; ++line) lines += FormatString("line %03d of a post\n", line);
  Store(StoreMode::SendLater, Article("Long"), lines);
  view.reset();
  const std::string whole = FileBytes("outbox.dat");
  const auto cut = [&](size_t length) { PutFile("outbox.dat", whole.substr(0, length)); };
  std::optional<UnreadableSpot> badSector;
  const std::pair<const char*, std::function<void()>> damages[] = {
      {"last block cut off", [&] { cut(whole.size() - kBlockSize); }},
      {"last byte cut off", [&] { cut(whole.size() - 1); }},
      {"cut inside the first data block", [&] { cut(3 * kBlockSize + 100); }},
      {"bad sector in the last block",
       [&] { badSector.emplace("outbox.dat", whole.size() - kBlockSize + 10); }},
  };
  for (const auto& [damage, make] : damages) {
    SCOPED_TRACE(damage);
    PutFile("outbox.dat", whole);
    make();
    PartState state;
    EXPECT_THAT([&] { BuildNext(0, state); },
                ThrowsMessage<XError>(HasSubstr("Unable to read file \"outbox.dat\"")));
    Box().SendDone(0, SendResult::Failed);
    // Unlike a record whose key cannot be relied on, this one stays queued, so a later SendQueued
    // can try it again.
    EXPECT_EQ(StatusOf(0), OutBoxStatus::Queued);
    EXPECT_TRUE(Box().ReadItem(0).failed);
    view.reset();
    // The bad sector has to go before the next round writes the file whole again.
    badSector.reset();
  }
}

// Sent messages are not to be kept, so "Closed" is deleted. The window prevents that for "Open",
// which therefore has to be marked as sent, or the next SendQueued would post it twice.
TEST_F(OutBoxTest, SentMessageThatCannotBeDeletedIsNotSentAgain) {
  SetIntSetting(SettingId::MessageSaveSentMessages, 0);
  Store(StoreMode::SendNow, Article("Open"));
  Store(StoreMode::SendNow, Article("Closed"));
  Box().OpenMessage(0);
  Box().SendDone(1, SendResult::Sent);
  Box().SendDone(0, SendResult::Sent);

  EXPECT_THAT(Contents(), ElementsAre("Open: Text"));
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Sent);
}

TEST_F(OutBoxTest, RefusedRequestLeavesTheMessageQueued) {
  tasks.accepts = false;
  Store(StoreMode::SendNow, Article("One"));
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Queued);
}

// Both sends have begun when the messages are stored again. The one under way must finish with the
// old text: after (0/1) comes (1/1) of the same picture.
TEST_F(OutBoxTest, SendUnderWayEndsWithItsOwnTextAndANewerOneSentNowGoesAfterIt) {
  SetIntSetting(SettingId::MessageSaveSentMessages, 0);
  PutFile("pic.gif", "bytes");
  Store(StoreMode::SendNow, Attaching("pic.gif"));
  Store(StoreMode::SendNow, Article("Later"));
  PartState first, second;
  EXPECT_THAT(*BuildNext(0, first), HasSubstr("Pic - pic.gif (0/1)"));
  EXPECT_THAT(*BuildNext(1, second), HasSubstr("Later"));
  StoreAgain(0, StoreMode::SendNow, Article("Newer"));
  StoreAgain(1, StoreMode::SendLater, Article("Newer"));
  Box().SendQueued();
  EXPECT_THAT(*BuildNext(0, first), HasSubstr("Pic - pic.gif (1/1)"));
  // These results belong to the old texts, so they neither delete the newer ones nor mark them as
  // sent, although sent messages are not kept. Message 0 was stored to go now and is requested a
  // second time; message 1 waits in the queue.
  for (const int index : {0, 1}) Box().SendDone(index, SendResult::Sent);

  EXPECT_THAT(tasks.requests, ElementsAre("post 0", "post 1", "post 0"));
  EXPECT_THAT(Contents(), ElementsAre("Newer: Other text", "Newer: Other text"));
  EXPECT_EQ(StatusOf(0), OutBoxStatus::Sending);
  EXPECT_EQ(StatusOf(1), OutBoxStatus::Queued);
  PartState again;
  EXPECT_THAT(*BuildNext(0, again), HasSubstr("Subject: Newer"));
}

// Here no part has been built when the messages are stored again, so the waiting request can serve
// the newer text and no second one is made.
TEST_F(OutBoxTest, WaitingTaskSendsTheNewestTextOnceOrNothingWhenItIsHeld) {
  Store(StoreMode::SendNow, Article("Changed"));
  Store(StoreMode::SendNow, Article("Held"));
  StoreAgain(0, StoreMode::SendNow, Article("Changed"));
  StoreAgain(1, StoreMode::Hold, Article("Held"));
  PartState changed, held;
  EXPECT_THAT(*BuildNext(0, changed), HasSubstr("Other text"));
  EXPECT_FALSE(BuildNext(1, held));
  // For the held message nothing was built, so even a result of Sent must leave it held.
  for (const int index : {0, 1}) Box().SendDone(index, SendResult::Sent);

  EXPECT_EQ(StatusOf(0), OutBoxStatus::Sent);
  EXPECT_EQ(StatusOf(1), OutBoxStatus::Held);
  EXPECT_THAT(tasks.requests, ElementsAre("post 0", "post 1"));
}

TEST_F(OutBoxTest, NoFailureOrKillLosesAMessage) {
  const std::string old(2000, 'o'), newer(1500, 'n');
  for (const char* subject : {"A", "B"}) Store(StoreMode::Hold, Article(subject), old);
  using State = std::vector<std::string>;
  // The allowed outcomes are made from this: a change that fails may leave either the state before
  // it or the finished one, never a mixture.
  const State before = Contents();
  view.reset();
  const DirectorySnapshot start = TakeSnapshot();
  const std::pair<std::function<void()>, State> changes[] = {
      {[&] { Store(StoreMode::Hold, Article("C"), newer); }, {before[0], before[1], "C: " + newer}},
      {[&] { StoreAgain(0, StoreMode::Hold, Article("A"), newer); }, {"A: " + newer, before[1]}},
      {[&] { Box().DeleteRecords(SetN::Of({0})); }, {before[1]}},
  };
  for (const auto& change : changes) {
    RestoreSnapshot(start);
    ForEveryFileFault(
        [&] {
          // A shared_ptr runs its deleter even for a null pointer, so the out-box is closed on the
          // way out also when the change throws.
          const std::shared_ptr<void> closer(nullptr, [&](void*) { view.reset(); });
          change.first();
        },
        [&](bool raised) {
          // It would overwrite whatever the maps wrongly call free.
          Store(StoreMode::Hold, Article("Later"), std::string(9000, 'l'));
          State found = Contents();
          // "Later" was added last; without it the list can be compared with the expected states.
          found.pop_back();
          EXPECT_THAT(found, AnyOf(change.second, raised ? before : change.second));
          view.reset();
        });
  }
}

TEST_F(OutBoxTest, AttachmentPathIsStoredWhateverItHolds) {
  // The paths hold leading and trailing blanks, a byte that is not UTF-8, quotes, backslashes, and
  // line ends with what looks like a header and a blank line. Each has to come back byte for byte,
  // and the body must still start where it did.
  for (const char* path :
       {"/a b/\xE6\x97\xA5 \xFF.gif ", " lead", "\"q\\n", "a\r\nBcc: x@y\n\nb\\"}) {
    Box().OpenMessage(Store(StoreMode::Hold, Attaching(path)));
    EXPECT_EQ(windows.opened.back().fields.Value(FIELD::XAttachment), path);
    EXPECT_EQ(windows.opened.back().body, "Text\r\n");
  }
}

TEST_F(OutBoxTest, ArticleGetsItsDefaultsItsGroupsSignatureAndTheTagLine) {
  SetStringSetting(SettingId::ProfileReplyTo, "reply@example.org");
  SetStringSetting(SettingId::ProfileOrganization, "Org");
  SetIntSetting(SettingId::MessageSendTagLine, 1);
  SetIntSetting(SettingId::MessageLineLength, 10);
  SignatureTable signatures;
  signatures.Add(Signature("Mine", ".is never wrapped"));
  signatures.Save();
  GroupProps props;
  // The group names its signature "mine" while the table has "Mine", so the lookup does not depend
  // on case.
  props.posting = {PropSource::Own, "mine"};
  ArticleListView(docMgr, AddGroup("a.b")).List().SetGroupProps(props);

  // The group list is tidied to commas alone, and the empty Reply-To stays out although the
  // profile has one. The body wraps after 10 characters, "wrapped at", but the signature and tag
  // line do not. The signature's leading dot is doubled, since a line with a single dot ends the
  // article.
  EXPECT_THAT(
      Wire({{FIELD::Newsgroups, " a.b, c.d\te.f,"}, {FIELD::Subject, "S"}, {FIELD::ReplyTo, ""}},
           "wrapped at ten\n"),
      ElementsAre("Date: Sun, 01 Mar 2026 12:00:00 GMT\n"
                  "From: me@example.org\n"
                  "Subject: S\n"
                  "X-Newsreader: Zorvi Nuvel v0.55\n"
                  "Newsgroups: a.b,c.d,e.f\n"
                  "Organization: Org\n"
                  "\n"
                  "wrapped at\nten\n"
                  "..is never wrapped\n"
                  "\n"
                  "[Posted with Nuvel 0.55. For info, email info@zorvi.example.]\n"
                  ".\n"));
  // An empty signature field overrides the group's choice, and the field itself is not sent.
  EXPECT_THAT(Wire({{FIELD::Newsgroups, "a.b"}, {FIELD::XSignature, ""}}),
              ElementsAre(Not(AnyOf(HasSubstr("never"), HasSubstr("X-Signature")))));
}

// The name goes out in parentheses after the address, so its own parentheses and backslashes need
// a backslash each, or the first closing one would end it early.
TEST_F(OutBoxTest, FullNameCannotUpsetTheSendersAddress) {
  SetStringSetting(SettingId::ProfileFullName, "Al :-) (\\");
  EXPECT_THAT(Wire({{FIELD::To, "Bo <b@x>, c@x"}, {FIELD::Cc, " "}, {FIELD::Bcc, "d@x"}}),
              ElementsAre(HasSubstr("From: me@example.org (Al :-\\) \\(\\\\)\n")));
  // The sender comes first, then the recipients of To, Cc and Bcc as bare addresses; the blank Cc
  // adds none.
  EXPECT_THAT(envelope, ElementsAre("<me@example.org>", "<b@x>", "<c@x>", "<d@x>"));
}

TEST_F(OutBoxTest, ControlCharactersOfEveryValueGoOutAsBlanksButTabs) {
  using namespace std::string_literals;
  SetStringSetting(SettingId::ProfileFullName, "Al\x01");
  // The s suffix keeps the NUL in the string; a plain literal would end there. The NUL, \x1B and
  // \x7F each turn into one blank, and the tab stays.
  const std::string subject = "nul\0Bcc: x@y\x1B\x7F\tend"s;
  EXPECT_THAT(Wire({{FIELD::To, "\"a\0b\"@x, c@[d\x1F]"s}, {FIELD::Subject, subject}}),
              ElementsAre(AllOf(HasSubstr("\nSubject: nul Bcc: x@y  \tend\n"),
                                HasSubstr("\nFrom: me@example.org (Al )\n"),
                                HasSubstr("\nTo: \"a b\"@x, c@[d ]\n"))));
  // The blank that replaces the NUL in the quoted name is escaped in the envelope, so the address
  // remains one word.
  EXPECT_THAT(envelope, ElementsAre("<me@example.org>", "<a\\ b@x>", "<c@[d ]>"));
  EXPECT_THAT(Wire({{FIELD::Newsgroups, "a.b"}, {FIELD::References, "<r\0@x>"s}}),
              ElementsAre(HasSubstr("\nReferences: <r @x>\n")));
}

// The sender has to be exactly one address, so none and two both fail. One bad Cc address stops
// the whole message, and "Nobody: ;" is a well-formed group with nobody in it.
TEST_F(OutBoxTest, MessageThatCannotGoOutWholeIsRefused) {
  const struct {
    const char* sender;
    Fields fields;
    const char* error;
  } cases[] = {
      {"", {{FIELD::To, "a@x, b@x"}}, "Your own email address"},
      {"me@x, you@x", {{FIELD::To, "a@x"}}, "Your own email address"},
      {"me@x",
       {{FIELD::To, "a@x"}, {FIELD::Cc, "b@x, oops"}},
       "The Cc email address \"b@x, oops\""},
      {"me@x", {{FIELD::To, "Nobody: ;"}}, "no recipient"},
      {"me@x", Attaching("gone.gif"), "Unable to open attachment file \"gone.gif\"."},
  };
  for (const auto& refused : cases) {
    SetStringSetting(SettingId::ProfileEMailAddress, refused.sender);
    EXPECT_THAT([&] { Wire(refused.fields); }, ThrowsMessage<XError>(HasSubstr(refused.error)));
  }
}

TEST_F(OutBoxTest, SignatureFileThatCannotBeReadWholeStopsTheMessage) {
  SignatureTable signatures;
  signatures.Add(Signature("Mine", "", "sig.txt"));
  signatures.Save();
  PutFile("sig.txt", std::string(5000, 's'));
  const Fields fields = {{FIELD::Newsgroups, "a.b"}, {FIELD::XSignature, "Mine"}};
  // A longer signature file is cut to 3999 characters without an error, which differs from a file
  // that fails while being read, as below.
  EXPECT_THAT(Wire(fields), ElementsAre(HasSubstr("\n" + std::string(3999, 's') + "\n")));
  const UnreadableSpot badSector("sig.txt", 100);
  EXPECT_THAT([&] { Wire(fields); },
              ThrowsMessage<XError>(HasSubstr("Unable to read file \"sig.txt\"")));
}

TEST_F(OutBoxTest, AttachmentThatShrinksIsNotSentAsIfWhole) {
  PutFile("pic.gif", NoiseBytes(100));
  PartState state;
  // This builds the part with the text, so the send is under way with 100 bytes announced when the
  // file shrinks.
  BuildNext(Store(StoreMode::SendNow, Attaching("pic.gif")), state);
  PutFile("pic.gif", NoiseBytes(50));
  EXPECT_THROW(BuildNext(0, state), XError);
}

TEST_F(OutBoxTest, AttachmentIsDividedAndTheTextGoesWhereTextModeSays) {
  SetIntSetting(SettingId::AttachmentPartitionLines, 1);
  // Parts hold 4500 bytes here, 100 full lines of 45, so 9001 bytes make three: M starts a full
  // line of 45 bytes, and ! starts the last part's line of one byte.
  PutFile("Pic.GIF", NoiseBytes(2 * 4500 + 1));
  const auto part = [](int k) {
    return HasSubstr(FormatString("Subject: Pic - pic.gif (%d/3)\n", k));
  };
  // The Date of each part is its number in seconds after the clock's time, so the parts sort in
  // order.
  const auto second = [](int s) { return HasSubstr(FormatString("12:00:0%d GMT", s)); };
  const auto middle = AllOf(part(2), second(2), HasSubstr("\n\nM"), Not(HasSubstr("\nend\n")));
  const auto last = AllOf(part(3), second(3), HasSubstr("\n\n!"), EndsWith("\n`\nend\n.\n"));
  const auto bareFirst = AllOf(part(1), HasSubstr("misc.test\n\nbegin 644 pic.gif\nM"));

  EXPECT_THAT(Wire(Attaching("Pic.GIF")),
              ElementsAre(AllOf(part(0), second(0), EndsWith("misc.test\n\nText\n\n.\n")),
                          AllOf(bareFirst, second(1)), middle, last));
  // An empty body makes no part 0, and the file's own parts keep their numbers and times.
  EXPECT_THAT(Wire(Attaching("Pic.GIF"), "\n"), ElementsAre(bareFirst, middle, last));
  SetIntSetting(SettingId::AttachmentTextMode, 1);
  // Text mode 1 puts the text ahead of the begin line in part 1; mode 2 makes no part for it and
  // leaves part 1 bare.
  EXPECT_THAT(Wire(Attaching("Pic.GIF")),
              ElementsAre(AllOf(part(1), HasSubstr("\n\nText\n\nbegin 644")), middle, last));
  SetIntSetting(SettingId::AttachmentTextMode, 2);
  EXPECT_THAT(Wire(Attaching("Pic.GIF")), ElementsAre(bareFirst, middle, last));
  SetIntSetting(SettingId::AttachmentPartitionMode, 1);
  // Partition mode 1 sends the 9001 bytes as one part, and without a subject the file name stands
  // alone.
  EXPECT_THAT(Wire(Attaching("Pic.GIF", "")), ElementsAre(HasSubstr("Subject: pic.gif (1/1)\n")));
}

TEST_F(OutBoxTest, UudecodeReadsOursForEveryLengthOfLastLine) {
  // A line carries 45 bytes, so this runs from an empty file to one full line and a byte.
  for (size_t size = 0; size <= 46; ++size) {
    PutFile("a.bin", NoiseBytes(size));
    const std::vector<std::string> parts = Wire(Attaching("a.bin"), "\n");
    ASSERT_THAT(parts, ElementsAre(HasSubstr("(1/1)")));
    std::string text = parts[0];
    // A line of 14 bytes begins with character 32 + 14 = 46, a dot, which goes out doubled. The
    // tool knows nothing of that, so one dot is taken off first.
    if (size == 14) text.erase(text.find("\n..") + 1, 1);
    EXPECT_EQ(UudecodeTool(text), NoiseBytes(size)) << size;
  }
}

}  // namespace
}  // namespace nuvel
