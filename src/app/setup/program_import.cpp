#include "app/setup/program_import.h"

#include <functional>

#include "app/news_reader_app.h"
#include "app/setup/dos_path.h"
#include "app/setup/imported_groups.h"
#include "core/base/message_box.h"
#include "core/files/file.h"
#include "core/files/file_path.h"
#include "core/settings/ini.h"
#include "core/time/zoned_time.h"
#include "platform/system/charset.h"
#include "platform/system/profile_file.h"
#include "platform/system/string_resources.h"
#include "store/groups/group_file_view.h"
#include "toolkit/dialogs/progress_dlg.h"

namespace nuvel {
namespace {

using GroupSource = std::function<ImportedGroups(Progress&)>;

void ReportMissingFile(const std::string& path, std::string_view whatFails) {
  MessageBoxFmt(MB_ICONEXCLAMATION, kSetupCaption,
                "Sorry!  Nuvel was unable to locate file \"%.350s\", so it cannot %s.",
                PathForDisplay(path), whatFails);
}

// `name` is what the user is told when the file is missing.
std::optional<std::string> ReadSettingsFile(const std::string& path, const std::string& name) {
  auto text = ReadWholeFile(path);
  if (!text) ReportMissingFile(name, "use the program you selected");
  return text;
}

std::optional<std::string> ReadGroupFile(const std::string& path) {
  auto text = ReadWholeFile(path);
  if (!text) ReportMissingFile(path, "copy the program's list of newsgroups");
  return text;
}

void ReportGroupsCopied(int count) {
  MessageBoxFmt(MB_ICONINFORMATION, kSetupCaption,
                "Total newsgroups copied: %lu\r\n\r\nNuvel will assume that the list of groups is "
                "up-to-date.\r\n\r\nLater, if you want to be sure that you have a complete list of "
                "groups available from your news server, select menu option Online | Refresh "
                "Groups List.",
                count);
}

class ProgramImport {
 public:
  ProgramImport(QWidget* parent, ImportChoice choice)
      : parent_(parent), choice_(choice), info_(OtherReaderInfo::Of(choice.reader)) {}

  std::optional<SetupValues> ImportNetscape() const {
    const std::string path = WinIniGetString("Netscape", "ini", "");
    if (path.empty()) return ImportFromDirectory();
    return ImportIniSettings(FilePath(LocateFile(CurrentDirectory(), path)));
  }

  std::optional<SetupValues> ImportFromDirectory() const {
    const auto directory = RunGetDirDlg(parent_, choice_.reader);
    if (!directory) return std::nullopt;
    return ImportIniSettings(FilePath(LocateFile(*directory, info_.settingsFile)));
  }

  std::optional<SetupValues> ImportTrumpet() const {
    const auto directory = RunGetDirDlg(parent_, choice_.reader);
    if (!directory) return std::nullopt;
    if (choice_.copiesGroups) ImportTrumpetGroups(*directory);
    const std::string path = LocateFile(*directory, "news.prm");
    const auto text = ReadSettingsFile(path, path);
    if (!text) return std::nullopt;
    return ReadTrumpetValues(*text);
  }

 private:
  // A settings file may also lie beside "win.ini".
  std::optional<SetupValues> ImportIniSettings(FilePath path) const {
    const std::string name = path.NameExt();
    if (path.Exists() != FileKind::Regular) path = FilePath(LocateFile(CurrentDirectory(), name));
    const auto text = ReadSettingsFile(path.Path(), name);
    if (!text) return std::nullopt;
    const ProfileFile settings(*text);
    if (choice_.copiesGroups) ImportNewsrc(LocateFile(path.Dir(), info_.NewsrcPath(settings)));
    return info_.ReadValues(settings);
  }

  void ImportNewsrc(const std::string& path) const {
    const auto newsrc = ReadGroupFile(path);
    if (!newsrc) return;
    ReportGroupsCopied(CopyGroups(
        [&](Progress& progress) { return ImportedGroups::FromNewsrc(*newsrc, progress); }));
  }

  void ImportTrumpetGroups(const std::string& directory) const {
    const auto subscriptions = ReadGroupFile(LocateFile(directory, "news.ini"));
    if (!subscriptions) return;
    const std::string all = ReadWholeFile(LocateFile(directory, "news.grp")).value_or("");
    ReportGroupsCopied(CopyGroups([&](Progress& progress) {
      return ImportedGroups::FromTrumpet(*subscriptions, all, progress);
    }));
  }

  // Returns the number of lines that named a group.
  int CopyGroups(const GroupSource& read) const {
    constexpr int kReadingPercent = 34;
    constexpr int kCopyingGroupsDialog = 20696;
    ProgressDlg progress(parent_, kCopyingGroupsDialog, kSetupCaption,
                         LoadResString(IDS_COPYING_GROUPS));
    progress.Create();
    progress.BeginPhase(kReadingPercent);
    ImportedGroups imported = read(progress);
    GroupFileView(NewsReaderApp::GetDocMgr())
        .MergeNewGroups(imported.groups, ZonedTime::NowGMT(), ExtinctGroupMode::Keep, progress);
    return imported.lineCount;
  }

  QWidget* parent_;
  ImportChoice choice_;
  const OtherReaderInfo& info_;
};

}  // namespace

std::optional<SetupValues> ImportFromProgram(QWidget* parent, ImportChoice choice) {
  const ProgramImport importer(parent, choice);
  switch (choice.reader) {
    case OtherReader::Netscape:
      return importer.ImportNetscape();
    case OtherReader::Trumpet:
      return importer.ImportTrumpet();
    default:
      return importer.ImportFromDirectory();
  }
}

}  // namespace nuvel
