/*
 * Checks the settings as a user's file meets them: defaults on the first start, values that are
 * missing or odd, and what a flush writes back. Setters change values in memory, FlushSettings
 * brings the changes to nuvel.ini, and InitSettingsFile reads that file anew, so most tests set,
 * flush or restart, and then look at the bytes or the getters. The last tests turn to the
 * confirmation question, win.ini and the text form of a font.
 */
#include "core/settings/settings.h"

#include <gmock/gmock.h>

#include "core/base/strings.h"
#include "core/base/xerror.h"
#include "core/files/file.h"
#include "core/settings/ini.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/set_printing.h"
#include "support/engine/workspace.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

class Settings : public testing::Test {
 protected:
  // The file has to be in place before InitSettingsFile, which takes its values from there.
  static void StartWith(std::string_view file) {
    PutFile("nuvel.ini", file);
    InitSettingsFile();
  }

  // Flushes first, because changes that are still in memory must reach the file before it is read
  // again.
  static void Restart() {
    FlushSettings();
    InitSettingsFile();
  }

  Workspace workspace;
};

TEST_F(Settings, TheFirstStartWritesEveryDefaultForItsOwnerAlone) {
  // The fixture's lines end in LF, so that no checkout can change them.
  const std::optional<std::string> expected =
      ReadWholeFile(ProjectFile("tests/core/settings/first_start.ini"));
  ASSERT_TRUE(expected);
  EXPECT_EQ(FileBytes("nuvel.ini"), WithCrLf(*expected));
  EXPECT_EQ(FileSystem::Status("nuvel.ini").permissions, 0600);

  for (int number = 0; number < kSettingCount; ++number) {
    const SettingEntry& entry = GetSettingEntry(SettingId{number});
    // A null textDefault marks a setting that is not text; asking for such a one as a string
    // raises.
    if (entry.textDefault) {
      EXPECT_EQ(GetStringSetting(SettingId{number}), entry.textDefault);
    } else {
      EXPECT_EQ(GetIntSetting(SettingId{number}), entry.intDefault);
    }
  }
}

TEST_F(Settings, AFlushWritesOnlyWhatChangedAndKeepsTheRest) {
  StartWith("; mine\r\n[Servers]\r\nNNTPPort=563\r\nMine=1\r\n");
  // The file already says 563, so nothing counts as changed and the flush reports an empty set.
  SetIntSetting(SettingId::ServersNNTPPort, 563);
  EXPECT_TRUE(FlushSettings().IsEmpty());

  SetIntSetting(SettingId::ServersSMTPPort, 65535);
  // The line end inside the value turns into two blanks, so Password=x cannot become an entry of
  // its own, and quotes keep the blanks at both ends.
  SetStringSetting(SettingId::ProfileFullName, " A\r\nPassword=x ");
  EXPECT_EQ(FlushSettings(), SetN::Of({1, 14}));
  EXPECT_EQ(FileBytes("nuvel.ini"),
            "; mine\r\n[Servers]\r\nNNTPPort=563\r\nMine=1\r\nSMTPPort=65535\r\n"
            "\r\n[Profile]\r\nFullName=\" A  Password=x \"\r\n");
  EXPECT_EQ(FileSystem::Status("nuvel.ini").permissions, 0600);
}

TEST_F(Settings, AFailedFlushLeavesTheOldFileAndIsTriedAgain) {
  const std::string old = FileBytes("nuvel.ini");
  ForEveryFileFault(
      [] {
        InitSettingsFile();
        SetIntSetting(SettingId::MessageLineLength, 60);
        SetStringSetting(SettingId::ServersNewsServer, "news");
        FlushSettings();
      },
      [&](bool raised) {
        // It is all or nothing: the old bytes are there exactly when the flush raised.
        EXPECT_EQ(FileBytes("nuvel.ini") == old, raised);
        // The failed flush must have kept its changes, for this flush writes them without their
        // being set again.
        Restart();
        EXPECT_EQ(GetIntSetting(SettingId::MessageLineLength), 60);
        EXPECT_EQ(GetStringSetting(SettingId::ServersNewsServer), "news");
      });
  const FaultyFileSystem fullDisk(1, Fault::StopThere);
  EXPECT_THAT([] { IniPutInt("A", "b", 1); },
              ThrowsMessage<XError>(
                  StrEq("Unable to write INI file \"" + workspace.Path() + "/nuvel.ini\".")));
}

TEST_F(Settings, AnEmptyColourFieldCountsAsZeroInItsPlace) {
  const std::pair<const char*, Color> cases[] = {
      {"0,,255", {0, 0, 255}}, {",255", {0, 255, 0}}, {",,7", {0, 0, 7}}, {"1, 2 ,3", {1, 2, 3}}};
  // Fields that are left off at the end count as zero too: ",255" is green alone.
  for (const auto& [text, color] : cases) {
    SetStringSetting(SettingId::ColorsBrowserUnreadColor, text);
    EXPECT_EQ(GetColorSetting(SettingId::ColorsBrowserUnreadColor), color) << text;
  }
}

TEST_F(Settings, OddValuesReadAsSomethingUsable) {
  // Ports out of range, 70000 and 0, fall back to 119 and 25, while the other numbers are forced
  // into range: -5 becomes 0 and the endless timeout 32767. Reading stops at the s of "7s". A
  // colour part keeps its low byte, so 257 becomes 1. Three numbers are too few for a placement,
  // which then counts as absent.
  StartWith(
      "[Servers]\nNNTPPort=70000\nSMTPPort=0\n[Message]\nLineLength=-5\n"
      "[Timing]\nSendTimeout=99999999999999999999\nSplashTime=7s\n"
      "[Colors]\nArticleQuotedColor=257,2\n[View]\nBrowserPosition=1 2 3\n[Browser]\nC=3, 1 2\n");
  EXPECT_EQ(GetIntSetting(SettingId::ServersNNTPPort), 119);
  EXPECT_EQ(GetIntSetting(SettingId::ServersSMTPPort), 25);
  EXPECT_EQ(GetIntSetting(SettingId::MessageLineLength), 0);
  EXPECT_EQ(GetIntSetting(SettingId::TimingSendTimeout), 32767);
  EXPECT_EQ(GetIntSetting(SettingId::TimingSplashTime), 7);
  EXPECT_EQ(GetColorSetting(SettingId::ColorsArticleQuotedColor), (Color{1, 2, 0}));
  EXPECT_FALSE(GetPlacementSetting(SettingId::ViewBrowserPosition));
  // The nines show which places are written: the list has three numbers, so the fourth keeps its
  // 9.
  int numbers[] = {9, 9, 9, 9};
  IniGetIntList("Browser", "C", numbers);
  EXPECT_THAT(numbers, ElementsAre(3, 1, 2, 9));

  EXPECT_THAT([] { GetIntSetting(SettingId::ServersNewsServer); },
              ThrowsMessage<XError>(StrEq("Param Servers NewsServer is not an int")));
  EXPECT_THROW(GetStringSetting(SettingId::ServersNNTPPort), XError);
  EXPECT_THROW(GetSettingEntry(SettingId{112}), XError);
}

TEST_F(Settings, LongTextsAreCutButPathsAndPasswordsAreNot) {
  const std::string text(600, 'x');
  const WindowPlacement placement = {2, 3, -1, -1, -4, -4, -10, 20, 300, 400};
  SetStringSetting(SettingId::ProfileOrganization, text);
  SetStringSetting(SettingId::DirectoriesFiles, text);
  SetScrambledSetting(SettingId::ProfilePassword, text);
  SetPlacementSetting(SettingId::ViewMainWindowPosition, placement);
  Restart();
  // There are two limits: the file receives 500 characters of the text, and reading it back gives
  // 255.
  EXPECT_THAT(FileBytes("nuvel.ini"), HasSubstr("Organization=\"" + text.substr(0, 500) + "\""));
  EXPECT_EQ(GetStringSetting(SettingId::ProfileOrganization), text.substr(0, 255));
  EXPECT_EQ(GetStringSetting(SettingId::DirectoriesFiles), text);
  EXPECT_EQ(GetScrambledSetting(SettingId::ProfilePassword), text);
  EXPECT_EQ(GetPlacementSetting(SettingId::ViewMainWindowPosition), placement);
}

TEST_F(Settings, ThePasswordIsScrambledWithTheKeyOfTheProfile) {
  // The short passwords cover the empty text and both odd and even lengths.
  for (const char* password : {"", "a", "ab", "abc", "Open \xE9 sesame, please"}) {
    SetScrambledSetting(SettingId::ProfilePassword, password);
    EXPECT_EQ(GetScrambledSetting(SettingId::ProfilePassword), password);
  }
  // "abcd" is exchanged to "bdca", runs to 62 06 65 04, and then gets the key added.
  StartWith("[Profile]\nScrambleKey=010203FF000000000000000000000000\n");
  SetScrambledSetting(SettingId::ProfilePassword, "abcd");
  // The running bytes are XORs: 62, 62^64 = 06, 06^63 = 65, 65^61 = 04. Adding 01 02 03 FF gives
  // 63 08 68 03, where the last sum, 103, loses its carry.
  EXPECT_EQ(GetStringSetting(SettingId::ProfilePassword), "63086803");
}

TEST_F(Settings, ConfirmAsksItsQuestionAsItStandsUnlessSwitchedOff) {
  RecordingDesktop desktop;
  desktop.answers = {IDNO};
  // The percent signs must come through unchanged, so the question may not be used as a format
  // string.
  EXPECT_FALSE(Confirm(SettingId::ConfirmDeleteGroup, "Delete \"100%s%n\"?"));
  SetIntSetting(SettingId::ConfirmDeleteGroup, 0);
  EXPECT_TRUE(Confirm(SettingId::ConfirmDeleteGroup, "Again?"));
  // One message for two calls: with the setting at 0, Confirm returns true without asking.
  EXPECT_THAT(desktop.messages,
              ElementsAre(testing::FieldsAre(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "Nuvel",
                                             "Delete \"100%s%n\"?")));
}

TEST_F(Settings, WinIniOverridesTheDesktopsLocale) {
  PutFile("win.ini", "");
  // win.ini is empty and so is the fallback, so the year in the answer has to come from the
  // desktop.
  EXPECT_THAT(WinIniGetString("Intl", "sShortDate", ""), HasSubstr("yy"));
  // Written under "intl" and read under "Intl": the case of a section name does not matter.
  WinIniPutString("intl", "sShortDate", "d!M");
  EXPECT_EQ(WinIniGetString("Intl", "sShortDate", ""), "d!M");
}

TEST(FontStyle, ReadsAndWritesItsSettingsText) {
  // Missing fields get their defaults. In the last row the flag 7 becomes 1, 258 keeps its low
  // byte, 2, and the absent last field is 0.
  const std::pair<const char*, const char*> cases[] = {
      {"Courier, 80, 0, 0, 0,0,0", "Courier, 80, 0, 0, 0,0,0"},
      {"", "MS Sans Serif, 100, 0, 0, 0,0,0"},
      {"Arial,", "Arial, 100, 0, 0, 0,0,0"},
      {"DejaVu Sans, 95, 7,1, 258,3", "DejaVu Sans, 95, 1, 1, 2,3,0"},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(FontStyle::FromText(text).ToText(), written);
  // Sizes are in tenths of a point: 80 * 96 / 720 is 10.67, rounded to 11, and the minus sign asks
  // for character height, as in a Windows LOGFONT.
  EXPECT_EQ(FontStyle::FromText("Courier, 80").GetLogFont(96).height, -11);
}

}  // namespace
}  // namespace nuvel
