/*
 * Checks what happens when a user without settings starts the program: the setup dialog, the
 * import from other newsreaders and the parsing of their group lists. The parser and the path
 * search are tested directly; the rest runs through the FirstRun fixture, whose Start blanks the
 * user's settings and builds the application while a script answers the dialog. Imports made in
 * that script open further dialogs on top of it. Results are read back from the settings, the
 * group file and the recorded messages.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/desktop_end.h"
#include "app/setup/dos_path.h"
#include "app/setup/first_run.h"
#include "app/setup/imported_groups.h"
#include "core/base/format.h"
#include "core/settings/ini.h"
#include "core/settings/settings.h"
#include "core/time/zoned_time.h"
#include "online/tasks/task_mgr.h"
#include "platform/system/event_loop.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "store/groups/group_rec.h"
#include "support/app/test_app.h"
#include "support/engine/faulty_file_system.h"
#include "support/widgets/dialog_user.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The values are control ids counting up from 101, so kDaylight is 107. Ids are unique only within
// a dialog: kImport and kNetscape are both 101, and kDirectory belongs to the prompt for a
// directory.
enum SetupControl { kImport = 101, kNewsServer, kMailServer, kAddress, kName, kZone, kDaylight };
enum ImportControl { kNetscape = 101, kNewsXpress, kTrumpet, kWinVN, kCopyGroups };
constexpr int kDirectory = 102;
constexpr int kPatienceMs = 20'000;

void PutBelow(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  PutFile(path, bytes);
}

// Writes a group as its name, ":" if subscribed or "!" if not, and its highest number; the count
// of lines taken comes last. "a:1210 b!5 2" stands for two groups from two lines.
std::string Listed(const ImportedGroups& imported) {
  std::string text;
  for (int i = 0; i < imported.groups.Count(); ++i) {
    const auto [name, subscribed, highest] = imported.groups.Get(i);
    text += FormatString("%s%s%lu ", name, subscribed ? ":" : "!", highest);
  }
  return text + std::to_string(imported.lineCount);
}

struct GroupListText {
  GroupListKind kind;
  std::string_view text;
};

// The files come in pieces of `pieceSize` bytes, as from a file of any size.
std::string Read(const std::vector<GroupListText>& files, size_t pieceSize) {
  // A single reader takes all files in turn, so a later list can add to groups that an earlier one
  // named.
  GroupListReader reader;
  for (const auto& [kind, text] : files) {
    reader.BeginFile(kind);
    // With npos as the piece size the first piece is the whole text, and adding npos to 0 ends the
    // loop.
    for (size_t at = 0; at < text.size(); at += pieceSize) reader.Take(text.substr(at, pieceSize));
  }
  return Listed(reader.Finish());
}

// A line may be cut anywhere between two pieces: in a name, in a number, between CR and LF.
TEST(ImportedGroups, TakesNameSubscriptionAndLastNumberFromEachLineInPiecesOfAnySize) {
  // Leading zeros do not make a number longer than it can be.
  const std::string zeros(100, '0');
  std::string longLine = "long: 1";
  for (int number = 3; number < 1000; number += 2) longLine += "," + std::to_string(number);
  // Eight lines count. "no mark" and ": 1" are dropped for want of a mark or a name; the second
  // "a" is counted but changes nothing. The last number wins, so 1-1200,1203-1210 gives 1210. The
  // number of "huge" is too large and becomes 0, as does the run of zeros. The last line has no
  // line end and must still be taken.
  const std::string newsrc =
      "a: 1-1200,1203-1210\r\n b! 5, \nc:\nno mark\n: 1\na! 9\n"
      "huge: 99999999999\npadded: 1-" +
      zeros + "1210\nzeroed: 1-5," + zeros + "\n" + longLine;
  for (const size_t pieceSize : {size_t{1}, size_t{2}, size_t{5}, std::string::npos}) {
    SCOPED_TRACE(pieceSize);
    EXPECT_EQ(Read({{GroupListKind::Newsrc, newsrc}}, pieceSize),
              "a:1210 b!5 c:0 huge:0 padded:1210 zeroed:0 long:999 8");
    // Four lines count here: two subscriptions and two names. "noblank" has no second word, and
    // the first line of the names file is skipped. "any.news" keeps the state and number from its
    // subscription, while "more", known only by name, is unsubscribed with 0.
    EXPECT_EQ(Read({{GroupListKind::TrumpetSubscriptions, "any.news y 1-7\r\nnay N\r\nnoblank"},
                    {GroupListKind::TrumpetNames, "first line\r\nany.news 1\r\n\r\nmore\t2"}},
                   pieceSize),
              "any.news:7 nay!0 more!0 4");
  }
}

TEST(LocateFile, FindsADosPathBelowTheDirectoryWhateverItsCase) {
  const Workspace workspace;
  for (const char* file : {"d/News/NEWSRC", "d/newsrc", "d/Newsrc", "d/M\xC3\x9CLL"})
    PutBelow(file, "");
  const std::string native = workspace.Path() + "/d/News/NEWSRC";
  // The search drops leading folders until the rest is found: READER is missing, but NEWS\newsrc
  // matches d/News/NEWSRC and is preferred to d/newsrc. Among names that differ only in case, the
  // exact one wins. Latin-1 \xFC matches the capital letter in UTF-8. A path that exists stays as
  // it is. "news" matches just a folder, so the result is a file name yet to be made, and "C:\"
  // has no name to look for.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\READER\\NEWS\\newsrc", "d/News/NEWSRC"},
      {"c:newsrc", "d/newsrc"},
      {"m\xFCll", "d/M\xC3\x9CLL"},
      {native, native},
      {"C:\\X\\news", "d/news"},
      {"C:\\", "C:\\"},
  };
  for (const auto& [path, found] : cases) EXPECT_EQ(LocateFile("d", path), found);
}

class FirstRun : public testing::Test {
 protected:
  // Starts the program for a user who has set nothing.
  void Start(
      const std::function<void(DialogUser&)>& script,
      const std::function<void()>& prepare = [] {}) {
    // Handed to the application to run during its start, before the setup looks at the settings.
    // `prepare` comes last, so it can override the blanked values.
    const auto forgetUser = [&] {
      for (const SettingId id : {SettingId::ServersNewsServer, SettingId::ServersMailServer,
                                 SettingId::ProfileEMailAddress, SettingId::ProfileFullName}) {
        SetStringSetting(id, "");
      }
      prepare();
    };
    // The setup dialog appears while the constructor is still running, so the construction itself
    // has to be driven by the script. emplace also ends a previous application, which lets a test
    // start several in a row.
    DriveDialog([&] { app.emplace(forgetUser); }, script);
  }

  // Without a directory, none may be asked for.
  static void Import(DialogUser& setup, const std::vector<int>& clicks, const QString& directory) {
    std::vector<DialogScript> scripts = {[&](DialogUser& user) {
      for (const int id : clicks) user.Click(id);
      user.Click(IDOK);
    }};
    if (!directory.isEmpty()) {
      scripts.push_back([&](DialogUser& user) { user.Type(kDirectory, directory + "\n"); });
    }
    // The scripts are used in the order in which the dialogs open: first the choice of program,
    // then, if expected, the directory.
    DriveDialogs([&] { setup.Click(kImport); }, scripts);
  }

  static std::string Fields(DialogUser& setup) {
    return FormatString("%s|%s|%s|%s", setup.Text(kNewsServer), setup.Text(kMailServer),
                        setup.Text(kAddress), setup.Text(kName));
  }

  static std::string Groups() {
    const GroupFileView view(NewsReaderApp::GetDocMgr());
    const GroupFile& file = view.GetGroupFile();
    std::string text;
    for (int i = 0; i < file.Count(); ++i) {
      text += FormatString("%s%s%lu ", file.ReadItem(i).name, file.IsSubscribed(i) ? ":" : "!",
                           file.GetHighestNumber(i));
    }
    return text;
  }

  // Empty until Start, because each test decides on the environment and the answers first.
  std::optional<TestApp> app;
};

TEST_F(FirstRun, StoresTheAnswersAndOffersToGetTheGroupList) {
  setenv("TZ", "EST5EDT", 1);
  Start([](DialogUser& user) {
    // Blanks alone are no server name, so OK stays disabled; around a real name they are trimmed.
    user.Type(kNewsServer, "  ");
    EXPECT_FALSE(user.IsEnabled(IDOK));
    user.Type(kNewsServer, " 127.0.0.1 ");
    user.Type(kName, "Zoë");
    user.Choose(kZone, "(GMT+05:30) Bombay, Calcutta, Madras, New Delhi, Colombo");
    // EST5EDT proposes daylight saving time, so this click turns it off.
    user.Click(kDaylight);
    user.Click(IDOK);
  });
  unsetenv("TZ");
  EXPECT_EQ(IniGetString("Servers", "NewsServer", ""), "127.0.0.1");
  // The name is typed in UTF-8 and stored in Latin-1, where the last letter is the single byte EB.
  EXPECT_EQ(IniGetString("Profile", "FullName", ""), "Zo\xEB");
  // 5 hours and 30 minutes are 19,800 seconds.
  EXPECT_EQ(ZoneInfo::Current(), (ZoneInfo{19'800, false}));
  EXPECT_FALSE(AbsDateStatics::Get().observesDaylight);
  app->FinishTasks();
  EXPECT_THAT(app->desktop.Texts(),
              ElementsAre(HasSubstr("go online now?"), HasSubstr("online error")));
  // With the answers stored, a second call goes on without a dialog.
  EXPECT_EQ(RunFirstRunSetup(), SetupResult::GoOn);
}

// The zone's settings hold their defaults at the first start; the machine's zone wins over them.
TEST_F(FirstRun, ProposesTheMachinesZoneWhereTheListHasItAndExitEndsTheProgram) {
  struct Case {
    const char* tz;
    const char* zone;
    bool daylight;
  };
  const Case cases[] = {
      {"JST-9", "Tokyo", false},
      {"Asia/Tokyo", "Tokyo", false},  // Its summer time ended in 1951.
      {"EST5EDT", "Eastern Time", true},
      // Irish winter time counts as the daylight one in the C library: July is still ahead.
      {"Europe/Dublin", "(GMT+00:00) Greenwich", true},
      {"Europe/London", "(GMT+00:00) Greenwich", true},
      // A summer in January does not fit the one rule that moves clocks from April to October.
      {"Australia/Sydney", "(GMT+10:00) Brisbane, Melbourne, Sydney", false},
      {"<+0545>-5:45", "Pacific Time", true},  // No row for a quarter hour: the default stays.
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.tz);
    // Must be set before the start, as the dialog takes its proposal from the zone in force when
    // it opens.
    setenv("TZ", row.tz, 1);
    Start([&](DialogUser& user) {
      EXPECT_THAT(user.Text(kZone), HasSubstr(row.zone));
      EXPECT_EQ(user.IsChecked(kDaylight), row.daylight);
      user.Type(kNewsServer, "news");
      user.Click(IDCANCEL);
    });
    EXPECT_FALSE(app->Frame().isVisible());
    // The default "?" tells a missing entry from an empty one: the blank value is still there, and
    // the typed server was not stored.
    EXPECT_EQ(IniGetString("Servers", "NewsServer", "?"), "");
  }
  unsetenv("TZ");
}

// Seen: with a settings file that could not be written, a signal during the setup left the program
// running behind a box.
TEST_F(FirstRun, ASignalEndsTheSetupAndWhatCannotBeWrittenIsToldWithoutABox) {
  const DesktopEnd desktopEnd;
  // Declared out here so that the fault, set only once the dialog is open, is still in force when
  // the program tries to write its settings at the end.
  std::optional<FaultyFileSystem> fullDisk;
  Start([&](DialogUser& user) {
    user.Type(kNewsServer, "news");
    fullDisk.emplace(1, Fault::StopThere);
    std::raise(SIGTERM);
    // The raised signal is dealt with by the event loop, so the loop must run before the dialog
    // can close.
    EXPECT_TRUE(RunLoopUntil([&] { return !user.IsOpen(); }, kPatienceMs));
  });
  EXPECT_FALSE(app->Frame().isVisible());
  EXPECT_THAT(app->desktop.Texts(), testing::IsEmpty());
  // The failed write turns a successful exit code into a failure, the only sign left when no box
  // may be shown.
  EXPECT_EQ(desktopEnd.ExitCode(EXIT_SUCCESS), EXIT_FAILURE);
}

TEST_F(FirstRun, ImportsSettingsAndGroupsAndThenNeedsNoGroupList) {
  Start([](DialogUser& user) {
    // HomeDir is a DOS path in other letter case than the folder made below; the import has to
    // find it all the same.
    PutBelow("nx/NX.INI",
             "[config]\nNNTPServer=news\nSMTPServer=mail\nEmail=a@b\nFullname=Ann\n"
             "HomeDir=C:\\NX\\HOME\n");
    PutBelow("nx/Home/NEWSRC", "b.group! 1-5\r\na.group: 1-1200,1203-1210\r\n");
    Import(user, {kNewsXpress}, "nx");
    EXPECT_EQ(Fields(user), "news|mail|a@b|Ann");
    user.Press(Qt::Key_Return);
  });
  // The list is sorted by name although the imported file has b.group first. As there are groups
  // now, no question about going online follows.
  EXPECT_EQ(Groups(), "a.group:1210 b.group!5 ");
  EXPECT_THAT(app->desktop.Texts(), ElementsAre(StartsWith("Total newsgroups copied: 2\r\n"),
                                                StartsWith("The setup information has been")));
}

// Only the group list fails: the settings of the same import are still taken.
TEST_F(FirstRun, KeepsTheSettingsWhenTheGroupsAreTooManyForTheList) {
  Start([](DialogUser& user) {
    PutBelow("nx/nx.ini", "[Config]\nNNTPServer=news\nSMTPServer=mail\nEmail=a@b\nFullname=Ann\n");
    std::string newsrc;
    constexpr size_t kStoredSize = std::string_view("a.group.0000000\r\n").size();
    // A stored name takes 17 bytes with its line end. The loop runs while the names before this
    // one still fit, so the total ends just above the limit, whatever its value.
    for (size_t i = 0; i * kStoredSize <= GroupRec::kMaxNamesSize; ++i)
      newsrc += FormatString("a.group.%07d: 1\n", i);
    PutBelow("nx/newsrc", newsrc);
    Import(user, {kNewsXpress}, "nx");
    EXPECT_EQ(Fields(user), "news|mail|a@b|Ann");
    user.Click(IDCANCEL);
  });
  EXPECT_TRUE(GroupFileView(NewsReaderApp::GetDocMgr()).IsEmpty());
  EXPECT_THAT(app->desktop.Texts(), ElementsAre(HasSubstr("The list of groups is too long"),
                                                StartsWith("The setup information has been")));
}

TEST_F(FirstRun, ImportsFromEachProgramWhatItsFilesHave) {
  Start([](DialogUser& user) {
    // The user name consists of a blank only, so the import leaves the typed one alone.
    PutBelow("ns/Netscape.ini", "[Services]\r\nNNTP_Server=ns\r\n[User]\r\nUser_Name= \r\n");
    // This entry leads to the program's settings, which is why no directory is asked for.
    WinIniPutString("Netscape", "ini", "C:\\NS\\NETSCAPE.INI");
    user.Type(kName, "Typed");
    Import(user, {kNetscape}, "");
    EXPECT_EQ(Fields(user), "ns|||Typed");

    // A key may be followed by "=", a blank or a tab, and the later of two equal keys wins, so the
    // server is "tn". User and site are joined to "u@s", and "fullname" without a value keeps
    // "Typed".
    PutBelow("tn/NEWS.PRM",
             "NNTP-HOST = old\nnntp-host tn\nsmtp-host=m\nuser u\nsite\ts\nfullname\n");
    PutBelow("tn/NEWS.INI", "a.group Y 1-9\r\n");
    PutBelow("tn/news.grp", "950101\r\nb.group\r\n");
    Import(user, {kTrumpet}, "tn");
    EXPECT_EQ(Fields(user), "tn|m|u@s|Typed");

    // The host in [Communications] takes precedence over that in [winvn]. Mail server and address
    // are not given, so those of the previous import stay.
    PutFile("WinVN.ini", "[winvn]\nNNTPHost=old\nUserName=W\n[Communications]\nNNTPHost=wv\n");
    // The click on kCopyGroups switches copying off, so no message about a group list comes from
    // this import.
    Import(user, {kWinVN, kCopyGroups}, "elsewhere");
    EXPECT_EQ(Fields(user), "wv|m|u@s|W");

    Import(user, {kNewsXpress}, "elsewhere");
    user.Click(IDOK);
  });
  // The groups come from the second import; the later ones, which brought none, did not clear
  // them.
  EXPECT_EQ(Groups(), "a.group:9 b.group!0 ");
  const auto someMissing = StartsWith("Some of the setup information was missing.");
  // In order: Netscape gives the first two messages, Trumpet the next two, WinVN one, and
  // NewsXpress, whose settings file is not found, the last.
  EXPECT_THAT(app->desktop.Texts(),
              ElementsAre(HasSubstr("/ns/newsrc\", so it cannot copy the program's list"),
                          someMissing, StartsWith("Total newsgroups copied: 2"), someMissing,
                          someMissing, HasSubstr("file \"nx.ini\", so it cannot use the program")));
}

}  // namespace
}  // namespace nuvel
