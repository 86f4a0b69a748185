/*
 * Tests the way from selected articles to files that are saved or launched, and what the user is
 * told when that fails. `Save` passes a selection to SaveOrLaunchBinaries, which may show a box
 * and hand a task to HeldTask. The task then waits until `Run` works it off, so a test can change
 * the list, the data file or the disk in between. Status texts and errors gather in `statuses`,
 * boxes and launches in the RecordingDesktop, and the saved files are read back from the
 * workspace.
 */
#include "online/attachments/binaries.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "core/base/strings.h"
#include "core/files/blk_file.h"
#include "core/settings/settings.h"
#include "online/attachments/retrieve_files_task.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/set_printing.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// "abc", "defghijklmnopq" (a line that begins with a dot) and "r".
constexpr const char* kFirst = "Subject: 1\n\nbegin 644 pic.gif\n#86)C\n";
// The leading dot is the length character for 14 bytes (46 - 32), so the line is valid data that
// dot handling must leave alone.
constexpr const char* kSecond = "Subject: 2\n\n.9&5F9VAI:FML;6YO<'$`\n";
constexpr const char* kThird = "Subject: 3\n\n!<@``\n`\nend\n";
constexpr const char* kPicture = "abcdefghijklmnopqr";

// Keeps the task that is asked for, and runs it as a connection would.
class HeldTask : public AttachmentTasks, public TaskReporter {
 public:
  bool IsOnline() const override { return online; }
  bool SaveAttachments(const DocId& list, bool needsFetch, bool launch,
                       const Ptr<RetrieveFilesInfo>& files) override {
    // A refusal leaves `task` as it was; otherwise the new task replaces one that was never run.
    if (!accepts) return false;
    task = std::make_unique<RetrieveFilesTask>(files->GetDocMgr(), list, needsFetch, launch, files);
    return true;
  }
  void SetStatus(std::string_view text, StatusKind) override { statuses.emplace_back(text); }
  void Trace(std::string_view) override {}
  // Errors share the list with the status texts, so a test sees which came last.
  void ShowError(const std::string& reason) override { statuses.push_back(reason); }

  void Run() {
    // Moving the task out leaves `task` empty, so a test can tell afterwards whether another was
    // asked for. The local owner also ends the task when Advance or a piece of work throws.
    const std::unique_ptr<RetrieveFilesTask> running = std::move(task);
    ASSERT_TRUE(running);
    running->Attach(*this);
    for (auto item = running->Advance(); item != Item::None; item = running->Advance()) {
      statuses.push_back(running->ProgressText());
      item == Item::Stored ? WorkStored(*running) : Fetch(*running);
    }
  }

  bool online = false;
  bool accepts = true;
  // Keyed by article number, not by row. A number that is absent here is reported to the task as
  // missing.
  std::map<uint32_t, std::string> onServer;
  std::unique_ptr<RetrieveFilesTask> task;
  std::vector<std::string> statuses;

 private:
  using Item = BaseRetrieveTask::Item;

  static void WorkStored(RetrieveFilesTask& running) {
    while (running.WorkStoredPiece()) {
    }
    running.ItemDone();
  }

  void Fetch(RetrieveFilesTask& running) {
    if (!onServer.contains(running.ArticleNumber())) return running.ItemMissing();
    // The added "." line ends the transmission, so a text must end with a line end. Nothing here
    // doubles a leading dot in the text itself.
    running.OpenItemStream().Receive(WithCrLf(onServer[running.ArticleNumber()] + ".\n"));
    running.ItemDone();
  }
};

// The order of the members matters: `list` refers into `view`, and `tasks` comes last so that a
// task still held is destroyed before the list and the store it works on.
class Binaries : public testing::Test, protected TestStore {
 protected:
  void Save(std::initializer_list<int> selection, const BinaryOptions& options = {}) {
    SaveOrLaunchBinaries(tasks, list, SetN::Of(selection), options);
  }

  // Leaves two files: pic.gif from rows 0 and 1, and pic1.gif from row 2, whose article names
  // pic.gif as well. Row 3 holds no file.
  void SaveTwoFiles() {
    StoreArticles(list,
                  {{"a (1/2)", kFirst}, {"a (2/2)", kThird}, {"b", kFirst}, {"talk", "\nHi\n"}});
    Save({0, 2});
    tasks.Run();
  }

  BodyState StateOf(int index) const { return list.GetItem(index).bodyState; }
  std::string InWorkspace(const std::string& name) const { return workspace.Path() + "/" + name; }

  RecordingDesktop desktop;
  ArticleListView view{docMgr, AddGroup("alt.bin")};
  ArticleList& list = view.List();
  HeldTask tasks;
};

TEST_F(Binaries, OneSectionFindsTheOthersAndStoredDotsSurvive) {
  StoreArticles(list, {{"pic (3/3)", kThird},
                       {"pic (0/3)", "\nbegin 644 preface\n"},
                       {"pic (2/3)", "\nA broken post\n"},
                       {"pic (2/4)", kFirst},
                       {"pic (02/3)", kSecond},
                       {"pic (1/3)", kFirst}});
  // Both rows claim to be section 2 of 3, yet one file results, with the text of row 4. Row 1 is
  // section 0 and row 3 counts to 4, so neither takes part.
  Save({2, 4});
  EXPECT_FALSE(tasks.task->NeedsConnection());
  // Row 0 was not selected; its subject brought it in.
  EXPECT_EQ(StateOf(0), BodyState::Retrieving);
  tasks.Run();

  EXPECT_EQ(FileBytes("pic.gif"), kPicture);
  EXPECT_THAT(tasks.statuses, ElementsAre("Saving alt.bin file 1 of 1 (section 1 of 3).",
                                          testing::_, testing::_, "Finished saving files."));
  EXPECT_EQ(list.SavedFileName(4), InWorkspace("pic.gif"));
  // Row 4 leads to the three sections of its file, while row 3 adds nothing.
  EXPECT_EQ(FindSavedAttachments(list, SetN::Of({4, 3})), SetN::Of({0, 4, 5}));
}

TEST_F(Binaries, IncompleteFilesAreReportedAndClaimNoMemory) {
  // The total in a subject is a mere claim: a table with one byte for each of 2000000000 sections
  // would already take 2 GB.
  StoreArticles(list, {{"a (1/2000000000)"}, {"b (0/2)"}, {"c", kFirst}, {"d (1/0)"}});
  Save({0});
  Save({1, 3});
  Save({0}, {.quiet = true});
  // Of the three files chosen next, "c" alone is complete. The answer No gives that one up too, so
  // no task is made.
  desktop.answers = {IDNO};
  Save({0, 1, 2});
  EXPECT_FALSE(tasks.task);
  EXPECT_THAT(desktop.Texts(),
              ElementsAre(HasSubstr("locate only 1 of 2000000000 sections"),
                          HasSubstr("unable to locate any sections"),
                          EndsWith("for 2 of the 3 binary files you selected.\r\n\r\n"
                                   "Do you want to save the remaining file?")));
}

TEST_F(Binaries, BodyThatCannotBeReadWholeSavesNoFile) {
  std::string body = "Subject: 1\n\nbegin 644 big.bin\n";
  // "M" announces 45 bytes (77 - 32), and 15 groups of four characters supply them. A hundred such
  // lines of 62 characters make a body of more than 6000 bytes.
  std::string line = "M";
  for (int group = 0; group < 15; ++group) line += "86)C";
  for (int count = 0; count < 100; ++count) body += line + "\n";
  StoreArticles(list, {{"big", body + "`\nend\n"}});
  const std::string data = "00000001.dat";
  ASSERT_GT(FileBytes(data).size(), 6000u);
  Save({0});
  ASSERT_TRUE(tasks.task);
  // Cuts the data file after the task was made, at the last unbroken copy of the line. The
  // beginning of the body can still be read, but what was decoded from it must not stay behind as
  // big.bin.
  std::filesystem::resize_file(data, FileBytes(data).rfind(line));
  EXPECT_THAT([&] { tasks.Run(); },
              ThrowsMessage<XError>(HasSubstr("Unable to read file \"00000001.dat\"")));
  EXPECT_FALSE(std::filesystem::exists("big.bin"));
}

// Each section lies in one block; the damage goes to the last block of the data file.
TEST_F(Binaries, SectionWhoseFirstBlockIsGarbledOrLostSavesNoFile) {
  StoreArticles(list, {{"pic (1/3)", kFirst}, {"pic (2/3)", kSecond}, {"pic (3/3)", kThird}});
  const std::string data = "00000001.dat";
  // The highest region number is that of the last block, so `head` is where that block starts. The
  // assertion below confirms that exactly one block follows.
  const size_t head =
      size_t{std::max({list.ItemRegion(0), list.ItemRegion(1), list.ItemRegion(2)})} * kBlockSize;
  const std::string sound = FileBytes(data);
  ASSERT_EQ(sound.size(), head + kBlockSize);
  // The first damage changes one byte and keeps the file's size; the second takes the whole block
  // away.
  const std::pair<const char*, std::string> damages[] = {
      {"a length that leaves out the body",
       sound.substr(0, head) + Hex("01") + sound.substr(head + 1)},
      {"a first block cut off", sound.substr(0, head)},
  };
  for (const auto& [damage, bytes] : damages) {
    SCOPED_TRACE(damage);
    Save({0});
    // The damage comes after `Save`, so it is the running task that meets it. The sound bytes
    // return at the end of the round for the next one.
    PutFile(data, bytes);
    EXPECT_THAT([&] { tasks.Run(); },
                ThrowsMessage<XError>(HasSubstr("Unable to read file \"00000001.dat\"")));
    EXPECT_FALSE(std::filesystem::exists("pic.gif"));
    EXPECT_THAT(tasks.statuses, testing::Not(testing::Contains("Finished saving files.")));
    PutFile(data, sound);
    tasks.statuses.clear();
  }
}

TEST_F(Binaries, ListMayChangeBehindTheQuestionAndBeforeTheTaskRuns) {
  SetIntSetting(SettingId::ConfirmDeleteArticle, 0);
  StoreArticles(list, {{"x"}, {"y"}, {"a (1/2)"}, {"b (1/2)", kFirst}, {"b (2/2)", kThird}});
  // Rows noted before the box no longer fit after it: the sections of "b" move from rows 3 and 4
  // to 2 and 3, and to 1 and 2 with the deletion after `Save`.
  desktop.whileShown = [this] { list.DeleteSelected(SetN::Of({0})); };
  Save({2, 3});
  list.DeleteSelected(SetN::Of({0}));
  tasks.Run();
  EXPECT_EQ(FileBytes("pic.gif"), "abcr");
}

TEST_F(Binaries, WhileOfflineAutoViewDecidesWhatBecomesOfMissingBodies) {
  StoreArticles(list, {{"a"}});
  SetIntSetting(SettingId::OnlineAutoView, 2);
  Save({0});
  EXPECT_EQ(StateOf(0), BodyState::HeaderOnly);

  // Online, but with the task refused: the article must not stay marked as being retrieved, since
  // nothing will fetch it.
  tasks.online = true;
  tasks.accepts = false;
  Save({0});
  EXPECT_EQ(StateOf(0), BodyState::HeaderOnly);

  tasks.online = false;
  tasks.accepts = true;
  SetIntSetting(SettingId::OnlineAutoView, 1);
  Save({0});
  EXPECT_EQ(StateOf(0), BodyState::Marked);
  EXPECT_FALSE(tasks.task);
  // A quiet request makes the task even offline, where the same request without it just marked the
  // article.
  Save({0}, {.quiet = true});
  EXPECT_TRUE(tasks.task->NeedsConnection());
}

TEST_F(Binaries, FileWithASectionMissingOnTheServerIsDroppedAndTheNextSaved) {
  StoreArticles(list, {{"a (1/3)", "\nbegin 644 a.gif\n#86)C\n"},
                       {"a (2/3)"},
                       {"a (3/3)"},
                       {"b (1/2)", kFirst},
                       {"b (2/2)"}});
  // Numbers are one above the rows here: 3 is row 2 and 5 is row 4. Row 1, number 2, is the
  // section that the server lacks.
  tasks.onServer = {{3, kThird}, {5, kThird}};
  Save({0, 3});
  tasks.Run();

  EXPECT_FALSE(std::filesystem::exists("a.gif"));
  // Dropping the file does not cost the section that was already stored.
  EXPECT_EQ(StateOf(0), BodyState::Stored);
  EXPECT_EQ(StateOf(1), BodyState::Unavailable);
  EXPECT_EQ(FileBytes("pic.gif"), "abcr");
}

TEST_F(Binaries, ArticleWithoutAFileKeepsItsBodyAndTheLastWord) {
  StoreArticles(list, {{"talk", "\nHi\n"}});
  Save({0});
  tasks.Run();
  // No "Finished saving files." follows, which would hide the reason from the user.
  EXPECT_EQ(tasks.statuses.back(), "No binary attachment found in \"talk\"");
  EXPECT_TRUE(list.HasBody(0));
}

TEST_F(Binaries, BodiesAreGivenUpOnlyForAFileThatIsOnTheDisk) {
  StoreArticles(list, {{"a (1/2)", kFirst}, {"a (2/2)", kThird}});
  // Creating the file, writing it, and syncing it and its directory.
  for (int operation = 1; operation <= 4; ++operation) {
    Save({0});
    // Set up after `Save`, so that counting starts with the task's own disk operations. It goes
    // out of scope with the round, and the next round needs both bodies still stored.
    const FaultyFileSystem disk(operation, Fault::FailOnce);
    EXPECT_THAT([this] { tasks.Run(); }, testing::ThrowsMessage<XError>("Unable to write file \"" +
                                                                        InWorkspace("pic.gif\"")));
    EXPECT_FALSE(std::filesystem::exists("pic.gif"));
    EXPECT_TRUE(list.HasBody(0) && list.HasBody(1));
    EXPECT_EQ(StateOf(1), BodyState::Stored);
  }
}

TEST_F(Binaries, SectionsInTheUsersOrderAreSavedInTheGroupsDirectoryAndLaunched) {
  std::filesystem::create_directory("pictures");
  GroupProps props;
  props.attachments = {PropSource::Own, InWorkspace("pictures")};
  list.SetGroupProps(props);
  StoreArticles(list, {{"end", kThird}, {"start", kFirst}, {"middle", kSecond}});
  const Subscription frame = WM_TASK_LAUNCH_FILES.Subscribe(
      [](const Ptr<RetrieveFilesInfo>& files) { LaunchSavedFiles(*files); });
  // These subjects carry no section numbers, so the order of the rows given here decides: start,
  // middle, end.
  SaveSectionsAsFile(tasks, list, {1, 2, 0}, true);
  tasks.Run();
  // The launch is asked for by a message, which reaches the subscriber above when the queue is
  // pumped.
  PumpWaitingMessages();

  EXPECT_EQ(FileBytes("pictures/pic.gif"), kPicture);
  EXPECT_THAT(desktop.launched, ElementsAre(InWorkspace("pictures/pic.gif")));
  EXPECT_EQ(list.FindNextUnread(0), std::nullopt);
}

TEST_F(Binaries, FailedLaunchAsksAboutTheRemainingFiles) {
  SaveTwoFiles();
  std::filesystem::remove("pic.gif");
  desktop.launchResult = LaunchResult::NoApplication;
  // No ends the first round at the missing pic.gif. Yes lets the second go on to pic1.gif, which
  // gives the third box. Row 3 has no saved file, and with `savedOnly` no task is made for it.
  desktop.answers = {IDNO, IDYES};
  for (int round = 0; round < 2; ++round) Save({1, 2, 3}, {.launch = true, .savedOnly = true});

  const std::string gone = "File \"" + InWorkspace("pic.gif") +
                           "\" has been deleted or moved.\r\n\r\n"
                           "Do you want to try to launch the remaining files?";
  EXPECT_THAT(desktop.Texts(), ElementsAre(gone, gone,
                                           "There is no application associated with file \"" +
                                               InWorkspace("pic1.gif\".")));
  EXPECT_FALSE(tasks.task);
  EXPECT_TRUE(list.GetItem(2).unread);
}

TEST_F(Binaries, FailuresBehindAnOpenBoxGetNoBoxOfTheirOwn) {
  SaveTwoFiles();
  desktop.launchResult = LaunchResult::Failed;
  // A second launch fails while the box about the first is open. One text is expected in all, so
  // boxes do not pile up.
  desktop.whileShown = [this] { Save({0}, {.launch = true}); };
  Save({2}, {.launch = true});
  EXPECT_THAT(desktop.Texts(), ElementsAre(HasSubstr("Unable to launch application")));
}

TEST_F(Binaries, ArticleCannotNameAFileToLaunchOrDelete) {
  // The body imitates a note about a saved file and names the settings file. Such text from an
  // article must not count as a record of something the program saved.
  StoreArticles(list, {{"a", "X-Attachment: nuvel.ini\n\n[Saved as file: nuvel.ini]\n"}});
  Save({0}, {.launch = true, .savedOnly = true});
  EXPECT_THAT(desktop.launched, IsEmpty());
  EXPECT_EQ(FindSavedAttachments(list, SetN::Of({0})), SetN());
}

}  // namespace
}  // namespace nuvel
