/*
 * Carries out an import from another news reader, by a route that depends on the reader:
 * Netscape's ini file is looked up through "win.ini", and for the others the user is asked for a
 * directory. With an ini file the settings are read first, because they name the newsrc file.
 * Group lists are merged into the program's own groups under a progress dialog, while the settings
 * are only returned, for the caller to use. An empty optional from any step ends the import.
 */
#include "app/setup/program_import.h"

#include <QWidget>
#include <exception>
#include <vector>

#include "app/news_reader_app.h"
#include "app/setup/dos_path.h"
#include "app/setup/import_file.h"
#include "app/setup/imported_groups.h"
#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/files/file.h"
#include "core/files/file_path.h"
#include "core/settings/ini.h"
#include "core/time/zoned_time.h"
#include "platform/system/charset.h"
#include "platform/system/event_loop.h"
#include "platform/system/profile_file.h"
#include "platform/system/string_resources.h"
#include "store/groups/group_file_view.h"
#include "toolkit/dialogs/progress_dlg.h"

namespace nuvel {
namespace {

void ReportMissingFile(const std::string& path, std::string_view whatFails) {
  MessageBoxFmt(MB_ICONEXCLAMATION, kSetupCaption,
                "Sorry!  Nuvel was unable to locate file \"%.350s\", so it cannot %s.",
                PathForDisplay(path), whatFails);
}

// While a settings file is read, the dialog takes no input, but the program still hears that it is
// to end, which closes the dialog.
class SettingsFileProgress : public Progress {
 public:
  explicit SettingsFileProgress(QWidget* dialog) : dialog_(dialog) { dialog_->setEnabled(false); }
  // A copy's destructor would enable the dialog while the reading still goes on.
  SettingsFileProgress(const SettingsFileProgress&) = delete;
  SettingsFileProgress& operator=(const SettingsFileProgress&) = delete;
  ~SettingsFileProgress() override { dialog_->setEnabled(true); }

  // ReadInPieces calls this after each piece it has handed on, so messages are handled about once
  // per megabyte, and a closed dialog is noticed before the next piece is read.
  void SetProgress(int64_t /*done*/, int64_t /*total*/) override { PumpWaitingMessages(); }
  bool StopRequested() const override { return !dialog_->isVisible(); }

 private:
  QWidget* dialog_;
};

// None when the user was told that the file is missing, or the program is to end. `name` is what
// the user is told.
template <typename Reader>
std::optional<Reader> ReadSettingsFile(QWidget* dialog, const std::string& path,
                                       const std::string& name, std::string_view lineEnds,
                                       Reader reader) {
  const File file(path, OpenMode::Read);
  if (!file.IsOpen()) {
    ReportMissingFile(name, "use the program you selected");
    return std::nullopt;
  }
  // The lambda refers to `reader` itself, so the lines collect in the object that is returned
  // below.
  LineSplitter lines(lineEnds, [&](std::string_view line) { reader.TakeLine(line); });
  SettingsFileProgress progress(dialog);
  ImportBytes bytes{progress, file.Length()};
  const bool goesOn = ReadInPieces(file, bytes, [&](std::string_view piece) {
    lines.Take(piece);
    return true;
  });
  // The callback above accepts each piece, so false can only mean that the dialog was closed. What
  // was read so far is then dropped.
  if (!goesOn) return std::nullopt;
  lines.Finish();
  return reader;
}

struct GroupFileToRead {
  GroupListKind kind;
  File file;
};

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

  // The group files have fixed names, so they can be copied before the settings are read. The
  // merge is done by then: a missing "news.prm" yields no settings but does not take the groups
  // back.
  std::optional<SetupValues> ImportTrumpet() const {
    const auto directory = RunGetDirDlg(parent_, choice_.reader);
    if (!directory) return std::nullopt;
    if (choice_.copiesGroups && !ImportTrumpetGroups(*directory)) return std::nullopt;
    const std::string path = LocateFile(*directory, "news.prm");
    const auto values = ReadSettingsFile(parent_, path, path, kCrLf, TrumpetValuesReader());
    if (!values) return std::nullopt;
    return values->Finish();
  }

 private:
  // A settings file may also lie beside "win.ini".
  std::optional<SetupValues> ImportIniSettings(FilePath path) const {
    // Taken before the path may be replaced. It is also what the user is told, without a
    // directory, since two places may have been tried.
    const std::string name = path.NameExt();
    if (path.Exists() != FileKind::Regular) path = FilePath(LocateFile(CurrentDirectory(), name));
    const auto excerpt = ReadSettingsFile(parent_, path.Path(), name, "\n",
                                          ProfileFile::Excerpt(info_.SettingsKeys()));
    if (!excerpt) return std::nullopt;
    const ProfileFile settings = excerpt->Finish();
    // The directory is taken after the fallback, so the newsrc file is located from where the
    // settings file was in fact read.
    if (choice_.copiesGroups && !ImportNewsrc(LocateFile(path.Dir(), info_.NewsrcPath(settings))))
      return std::nullopt;
    return info_.ReadValues(settings);
  }

  // The import of the groups and of the settings goes on when these files are missing.
  static std::optional<File> OpenGroupFile(const std::string& path) {
    File file(path, OpenMode::Read);
    if (file.IsOpen()) return file;
    ReportMissingFile(path, "copy the program's list of newsgroups");
    return std::nullopt;
  }

  // These answer false when the program is to end.
  bool ImportNewsrc(const std::string& path) const {
    auto newsrc = OpenGroupFile(path);
    if (!newsrc) return true;
    std::vector<GroupFileToRead> files;
    files.push_back({GroupListKind::Newsrc, std::move(*newsrc)});
    return CopyGroups(files);
  }

  bool ImportTrumpetGroups(const std::string& directory) const {
    auto subscriptions = OpenGroupFile(LocateFile(directory, "news.ini"));
    // Without "news.ini" the group copy ends here, and "news.grp" is not opened.
    if (!subscriptions) return true;
    std::vector<GroupFileToRead> files;
    // This file is read first, so its groups, with their marks and numbers, go into the buffer
    // before the bare names of "news.grp".
    files.push_back({GroupListKind::TrumpetSubscriptions, std::move(*subscriptions)});
    files.push_back(
        {GroupListKind::TrumpetNames, File(LocateFile(directory, "news.grp"), OpenMode::Read)});
    return CopyGroups(files);
  }

  // A group list that cannot be taken is reported, and the settings are still taken.
  bool CopyGroups(const std::vector<GroupFileToRead>& files) const {
    constexpr int kReadingPercent = 34;
    constexpr int kCopyingGroupsDialog = 20696;
    ProgressDlg progress(parent_, kCopyingGroupsDialog, kSetupCaption,
                         LoadResString(IDS_COPYING_GROUPS));
    progress.Create();
    progress.BeginPhase(kReadingPercent);
    std::optional<ImportedGroups> imported;
    std::exception_ptr failure;
    try {
      imported = ReadGroupFiles(files, progress);
      if (imported) {
        GroupFileView(NewsReaderApp::GetDocMgr())
            .MergeNewGroups(imported->groups, ZonedTime::NowGMT(), ExtinctGroupMode::Keep,
                            progress);
      }
    } catch (...) {
      // Held back until the progress dialog is gone, so that the report does not compete with it.
      failure = std::current_exception();
    }
    progress.Destroy(IDOK);
    // A stop outranks a failure: an exception is not reported when a stop was requested as well.
    // No result and no failure together mean that the reading was stopped.
    if (progress.StopRequested() || (!imported && !failure)) return false;
    if (failure) {
      RunGuarded([&] { std::rethrow_exception(failure); });
    } else {
      // Lines are counted, not distinct groups: one listed in both Trumpet files counts twice.
      ReportGroupsCopied(imported->lineCount);
    }
    return true;
  }

  // None when the progress asks to stop. Reading ends early when no more names fit.
  static std::optional<ImportedGroups> ReadGroupFiles(const std::vector<GroupFileToRead>& files,
                                                      Progress& progress) {
    ImportBytes bytes{progress};
    // The lengths are added up before reading, so that progress runs once over all files: with 2
    // MB read and a second file of 1 MB to come, it stands at 2 of 3.
    for (const auto& [kind, file] : files) bytes.total += file.Length();
    GroupListReader reader;
    for (const auto& [kind, file] : files) {
      reader.BeginFile(kind);
      const bool goesOn = ReadInPieces(file, bytes, [&](std::string_view piece) {
        reader.Take(piece);
        // A full buffer ends this file early, yet ReadInPieces still answers true, so what was
        // collected goes on to the merge.
        return !reader.IsFull();
      });
      if (!goesOn) return std::nullopt;
    }
    return reader.Finish();
  }

  QWidget* parent_;
  ImportChoice choice_;
  // Refers to an entry of the constant table of readers, so it stays valid for the importer's
  // whole life.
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
    // News Xpress and WinVN come here. A new reader would too, and would need a settings file name
    // in its table entry.
    default:
      return importer.ImportFromDirectory();
  }
}

}  // namespace nuvel
