// A stored message whose text in "outbox.dat" cannot be read whole, opened from the out-box window.

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "app/outbox/out_box_client.h"
#include "core/base/format.h"
#include "core/files/blk_file.h"
#include "core/files/stream_file.h"
#include "support/app/composer.h"
#include "support/engine/inn_server.h"
#include "support/widgets/mouse.h"
#include "toolkit/lists/list_browser.h"
#include "toolkit/text/big_edit.h"

namespace nuvel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr int kLines = 90;
constexpr const char* kTextFile = "outbox.dat";

std::string Lines(int first, int last) {
  std::string lines;
  for (int line = first; line <= last; ++line)
    lines += FormatString("line %03d of a long post\r\n", line);
  return lines;
}

class PartlyReadText : public testing::Test {
 protected:
  PartlyReadText() { server.UseInSettings(); }

  // A post of 90 lines whose last byte of "outbox.dat" is lost, as the next start finds it.
  void StoreCutPost(StoreMode mode) {
    StoreLongPost(mode);
    app.Exit();
    const std::string whole = FileBytes(kTextFile);
    cutSize = whole.size() - 1;
    PutFile(kTextFile, whole.substr(0, cutSize));
    app.Restart();
    damagedKey = KeyOf(0);
    damagedBlocks = DamagedBlocks();
  }

  void StoreLongPost(StoreMode mode) {
    MsgFields fields;
    fields.Set(FIELD::Subject, "Long");
    fields.Set(FIELD::Newsgroups, "misc.test");
    TextBuf body;
    body.Append(Lines(1, kLines));
    MsgView(NewsReaderApp::GetDocMgr(), 0, 0).StoreMessage(false, mode, fields, body);
  }

  // What is left on the disk of the text that the damaged record's key names, in whole blocks: the
  // last block, which the cut file holds only in part, cannot be read, and is made zeros once the
  // file grows past it.
  std::string DamagedBlocks() const {
    const size_t wholeEnd = cutSize / kBlockSize * kBlockSize;
    return FileBytes(kTextFile).substr(damagedKey * kBlockSize, wholeEnd - damagedKey * kBlockSize);
  }

  // Each through a view of its own, since the program may have none open.
  static int Count() { return OutBoxView(NewsReaderApp::GetDocMgr()).GetOutBox().Count(); }
  static uint32_t KeyOf(int index) {
    return OutBoxView(NewsReaderApp::GetDocMgr()).GetOutBox().KeyOf(index);
  }
  static OutBoxItem Item(int index) {
    return OutBoxView(NewsReaderApp::GetDocMgr()).GetOutBox().ReadItem(index);
  }
  static std::string StoredBody(int index) {
    MsgFields fields;
    std::ostringstream body;
    OutBoxView(NewsReaderApp::GetDocMgr()).GetOutBox().ReadMessage(index, fields, &body);
    return body.str();
  }
  static void Delete(int index) {
    OutBoxView(NewsReaderApp::GetDocMgr()).GetOutBox().DeleteRecords(SetN::Of({index}));
  }
  // For the next case of a table.
  void StartAfresh() {
    app.Exit();
    std::filesystem::remove("outbox.idx");
    std::filesystem::remove(kTextFile);
    app.Restart();
  }

  // Opens the first message of the out-box window, and notes what the screen held behind the box.
  void OpenFromOutBox(const std::function<void()>& open = {}) {
    app.Command(CM_OPENOUTBOXWINDOW);
    app.Press(Qt::Key_Home);
    app.desktop.whileShown = [this] { composeWindowsBehindTheBox = ComposeWindowCount(); };
    open ? open() : app.Press(Qt::Key_Return);
    app.desktop.whileShown = {};
  }

  std::string ShownBody() const {
    return std::string(app.Find<BigEdit>()->Editor().Text()->Text());
  }
  size_t ComposeWindowCount() const {
    return app.Frame().MDIClient().ChildrenOfType<MsgWin>().size();
  }
  std::vector<std::string> Posted() { return server.Articles("misc.test"); }

  InnServer server{{"misc.test"}};
  TestApp app;
  size_t cutSize = 0;
  uint32_t damagedKey = 0;
  std::string damagedBlocks;
  std::optional<size_t> composeWindowsBehindTheBox;
};

// The lost block begins inside line 079, which the window shows with a line end.
const std::string kReadableLines = Lines(1, 78) + "line 079 of a long po";
const std::string kReadablePart = kReadableLines + "\r\n";

TEST_F(PartlyReadText, BoxSaysSoBeforeTheWindowShowsWhatCouldBeReadOnEveryRoad) {
  const auto doubleClick = [this] {
    auto* list = app.Find<ListBrowser>();
    DoubleClickMouse(list->viewport(), list->RowRect(0).center());
    app.Settle();
  };
  const struct {
    const char* road;
    StoreMode mode;
    bool failedFirst;
    std::function<void()> open;
  } roads[] = {
      {"a failed post, by Enter", StoreMode::SendLater, true, {}},
      {"a queued post, from the menu", StoreMode::SendLater, false,
       [this] { app.Command(CM_OPENMESSAGE); }},
      {"a held post, by a double click", StoreMode::Hold, false, doubleClick},
  };
  for (const auto& [road, mode, failedFirst, open] : roads) {
    SCOPED_TRACE(road);
    StoreCutPost(mode);
    if (failedFirst) {
      app.Command(CM_POSTQUEUED);
      ASSERT_TRUE(app.FinishTasks());
      ASSERT_TRUE(Item(0).failed);
      app.desktop.messages.clear();
    }
    OpenFromOutBox(open);

    EXPECT_EQ(composeWindowsBehindTheBox, 0u);
    EXPECT_THAT(app.desktop.Texts(),
                ElementsAre(HasSubstr("Only a part of the message \"Long\" could be read")));
    EXPECT_EQ(app.ActiveChild()->Caption(), "Long");
    EXPECT_THAT(ShownBody(), AllOf(EndsWith(kReadablePart), Not(HasSubstr("line 080"))));

    // Opened again, the open window comes to the front without a second box.
    app.Command(CM_OPENOUTBOXWINDOW);
    app.Press(Qt::Key_Return);
    EXPECT_EQ(app.desktop.messages.size(), 1u);
    EXPECT_EQ(ComposeWindowCount(), 1u);

    app.Command(CM_POSTQUEUED);
    ASSERT_TRUE(app.FinishTasks());
    EXPECT_THAT(Posted(), IsEmpty());
    EXPECT_EQ(DamagedBlocks(), damagedBlocks);
    app.desktop.messages.clear();
    StartAfresh();
  }
}

// Before, Send Now posted the text as far as it could be read, written over the damaged one.
TEST_F(PartlyReadText, WhatTheUserStoresAfterTheBoxIsANewTextAndTheDamagedOneIsLeftAlone) {
  const struct {
    MsgWinClient::Control button;
    OutBoxStatus status;
  } stores[] = {{MsgWinClient::kSendNow, OutBoxStatus::Sent},
                {MsgWinClient::kSendLater, OutBoxStatus::Queued},
                {MsgWinClient::kSave, OutBoxStatus::Held}};
  for (const auto& [button, status] : stores) {
    SCOPED_TRACE(button);
    StoreCutPost(StoreMode::SendLater);
    OpenFromOutBox();
    Composer form(app);
    form.Press(Qt::Key_End, Qt::ControlModifier);
    form.TypeBody(" the end");
    form.Finish(button);
    ASSERT_TRUE(app.FinishTasks());

    EXPECT_NE(KeyOf(0), damagedKey);
    EXPECT_EQ(DamagedBlocks(), damagedBlocks);
    EXPECT_EQ(Item(0).status, status);
    EXPECT_EQ(StoredBody(0), kReadableLines + " the end\r\n");
    if (button == MsgWinClient::kSendNow) {
      EXPECT_THAT(Posted(), ElementsAre(HasSubstr(kReadableLines + " the end\r\n")));
    }
    StartAfresh();
  }
}

// As when the desktop ends the program between opening and sending.
TEST_F(PartlyReadText, TextHeldAtTheEndAfterTheBoxIsStoredAnew) {
  StoreCutPost(StoreMode::SendLater);
  OpenFromOutBox();
  Composer(app).TypeBody("Hello\n");
  NewsReaderApp::GetApp().SaveState();
  app.Restart();
  EXPECT_NE(KeyOf(0), damagedKey);
  EXPECT_EQ(DamagedBlocks(), damagedBlocks);
  EXPECT_EQ(Item(0).status, OutBoxStatus::Held);

  app.desktop.messages.clear();
  OpenFromOutBox();
  EXPECT_THAT(app.desktop.Texts(), IsEmpty());
  EXPECT_THAT(ShownBody(), AllOf(HasSubstr("Hello\r\n"), EndsWith(kReadablePart)));
  Composer(app).Finish(MsgWinClient::kSendNow);
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_THAT(Posted(), ElementsAre(HasSubstr("Hello\r\n")));
}

// Only damage makes a stored text longer than the window holds, which would show it cut.
TEST_F(PartlyReadText, TextLongerThanTheWindowHoldsIsTakenAsPartlyRead) {
  StoreLongPost(StoreMode::Hold);
  const uint32_t key = KeyOf(0);
  std::vector<BlockNumber> blocks;
  app.Exit();
  {
    BlkFile texts(kTextFile);
    OStreamFile stream(texts, key);
    stream.Write("Subject: Long\r\nNewsgroups: misc.test\r\n\r\n");
    stream.Write(std::string(TextBuf::kMaxLength + 1, 'x'));
    stream.CloseAndFlush();
    blocks = StreamFile::BlocksBehind(texts, key);
    blocks.push_back(key);
  }
  const auto longText = [&] {
    const std::string file = FileBytes(kTextFile);
    std::string bytes;
    for (const BlockNumber block : blocks) bytes += file.substr(block * kBlockSize, kBlockSize);
    return bytes;
  };
  const std::string stored = longText();
  app.Restart();
  OpenFromOutBox();
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(HasSubstr("Only a part of the message \"Long\"")));
  EXPECT_EQ(ShownBody(), std::string(TextBuf::kMaxLength, 'x'));

  // Stored in place, the cut text would take the whole one's place and free its blocks.
  Composer(app).Finish(MsgWinClient::kSave);
  EXPECT_NE(KeyOf(0), key);
  EXPECT_TRUE(longText() == stored);
}

// A sent message may leave the out-box behind the box, and the message itself may be deleted.
TEST_F(PartlyReadText, WindowFollowsItsMessageThroughWhatHappensBehindTheBox) {
  StoreLongPost(StoreMode::Hold);
  StoreCutPost(StoreMode::Hold);  // The cut falls in the second text.
  const struct {
    const char* meanwhile;
    int deleted;
    int messagesAfterSave;
  } cases[] = {{"an earlier message deleted", 0, 1}, {"the message itself deleted", 1, 2}};
  for (const auto& [meanwhile, deleted, messagesAfterSave] : cases) {
    SCOPED_TRACE(meanwhile);
    app.Command(CM_OPENOUTBOXWINDOW);
    app.Press(Qt::Key_End);
    app.desktop.whileShown = [&] { Delete(deleted); };
    app.Press(Qt::Key_Return);
    app.desktop.whileShown = {};
    Composer(app).Finish(MsgWinClient::kSave);

    EXPECT_EQ(Count(), messagesAfterSave);
    EXPECT_THAT(StoredBody(Count() - 1), EndsWith(kReadablePart));
    StartAfresh();
    StoreLongPost(StoreMode::Hold);
    StoreCutPost(StoreMode::Hold);
  }
}

// A length that a garbled first block makes shorter reads to its end, yet leaves lines behind it.
TEST_F(PartlyReadText, TextWhoseLengthWasGarbledShorterIsNeitherPostedNorShownAsWhole) {
  StoreLongPost(StoreMode::SendLater);
  damagedKey = KeyOf(0);
  app.Exit();
  std::string bytes = FileBytes(kTextFile);
  bytes[damagedKey * kBlockSize] = static_cast<char>(0xbc);  // 700 of about 2,400
  bytes[damagedKey * kBlockSize + 1] = 0x02;
  bytes[damagedKey * kBlockSize + 2] = bytes[damagedKey * kBlockSize + 3] = 0;
  PutFile(kTextFile, bytes);
  app.Restart();

  app.Command(CM_POSTQUEUED);
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_THAT(Posted(), IsEmpty());
  EXPECT_TRUE(Item(0).failed);
  app.desktop.messages.clear();
  OpenFromOutBox();
  EXPECT_THAT(app.desktop.Texts(),
              ElementsAre(HasSubstr("Only a part of the message \"Long\" could be read")));
  EXPECT_THAT(ShownBody(), Not(HasSubstr("line 090")));
}

// Once a message stored after the cut has grown the file past it, the lost part of the cut block
// reads as zeros, and the cut text once read as whole, lines 080 to 090 gone.
TEST_F(PartlyReadText, CutTextStaysPartlyReadAfterTheFileGrowsPastTheCut) {
  StoreCutPost(StoreMode::SendLater);
  StoreLongPost(StoreMode::Hold);
  app.Restart();
  OpenFromOutBox();
  EXPECT_THAT(app.desktop.Texts(),
              ElementsAre(HasSubstr("Only a part of the message \"Long\" could be read")));
  app.Command(CM_POSTQUEUED);
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_THAT(Posted(), IsEmpty());
}

// Insert Text File of a binary file puts its NULs in the text, and a run of them once filled a
// whole block: the sound message then read as one that a cut file had lost a block of.
TEST_F(PartlyReadText, MessageWhoseTextHeldARunOfNulsOpensAndIsPostedWhole) {
  MsgFields fields;
  fields.Set(FIELD::Subject, "Binary");
  fields.Set(FIELD::Newsgroups, "misc.test");
  TextBuf body;
  body.Append("before\r\n" + std::string(1100, '\0') + "\r\nafter\r\n");
  MsgView(NewsReaderApp::GetDocMgr(), 0, 0).StoreMessage(false, StoreMode::SendLater, fields, body);
  app.Restart();
  OpenFromOutBox();
  EXPECT_THAT(app.desktop.Texts(), IsEmpty());
  EXPECT_THAT(ShownBody(), AllOf(HasSubstr("before"), EndsWith("after\r\n")));
  app.Command(CM_POSTQUEUED);
  ASSERT_TRUE(app.FinishTasks());
  EXPECT_THAT(Posted(), ElementsAre(HasSubstr("before\r\n\r\nafter\r\n")));
}

// A held damaged record keeps every block that its text names from what is stored next, which
// would otherwise land in the one that the map calls free and show up inside the damaged text.
TEST_F(PartlyReadText, BlockOfADamagedTextThatTheMapCallsFreeTakesNoNewText) {
  StoreLongPost(StoreMode::SendLater);
  damagedKey = KeyOf(0);
  app.Exit();
  {
    BlkFile texts(kTextFile);
    texts.Free(StreamFile::BlocksBehind(texts, damagedKey).front());
    texts.Flush();
  }
  cutSize = FileBytes(kTextFile).size();
  damagedBlocks = DamagedBlocks();
  app.Restart();
  ASSERT_TRUE(Item(0).failed);

  MsgFields fields;
  fields.Set(FIELD::Subject, "Private");
  fields.Set(FIELD::To, "friend@example.org");
  TextBuf body;
  body.Append("Only for you\r\n");
  MsgView(NewsReaderApp::GetDocMgr(), 0, 0).StoreMessage(true, StoreMode::Hold, fields, body);

  EXPECT_EQ(DamagedBlocks(), damagedBlocks);
  OpenFromOutBox();
  EXPECT_THAT(ShownBody(), Not(HasSubstr("Only for you")));
}

}  // namespace
}  // namespace nuvel
