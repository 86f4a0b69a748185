/*
 * Saves or launches the binary files that a selection of articles belongs to. AttachMap finds the
 * sections, the tally decides whether the user is asked or told about incomplete files, and the
 * complete ones go to the task queue or, while offline, may just be marked. SaveSectionsAsFile
 * skips that search and takes its articles as one file. Both ways of saving end in QueueSaving,
 * which keeps the list's retrieving marks in step with the queue.
 */
#include "online/attachments/binaries.h"

#include <algorithm>

#include "core/base/message_box.h"
#include "core/settings/settings.h"
#include "online/attachments/attach_map.h"

namespace nuvel {
namespace {

// The values of the AutoView setting: what to do about bodies that are wanted while offline.
enum class WhenOffline { GoOnline, Mark, DoNothing };

void ReportNothingUsable(const AttachMap::Tally& tally) {
  // Counts are shown for a single file only, since the tally adds up the sections of several.
  if (tally.files == 1 && tally.foundSections > 0) {
    MessageBoxFmt(MB_ICONEXCLAMATION, {},
                  "Sorry!  Nuvel was able to locate only %d of %d sections for the binary file "
                  "you selected.",
                  tally.foundSections, tally.totalSections);
  } else {
    MessageBoxText(MB_ICONEXCLAMATION, {},
                   "Sorry!  Nuvel was unable to locate any sections for the binary file(s) you "
                   "selected.");
  }
}

bool AskToSaveTheRest(const AttachMap::Tally& tally) {
  // Asked when some files are usable and others are not: with 3 usable of 5, it reports 2 as
  // incomplete and offers the remaining 3.
  const std::string question =
      tally.usable == 1 ? "Do you want to save the remaining file?"
                        : FormatString("Do you want to save the remaining %d files?", tally.usable);
  return MessageBoxFmt(MB_YESNO | MB_ICONQUESTION, {},
                       "Nuvel was unable to find all of the sections for %d of the %d binary "
                       "files you selected.\r\n\r\n%s",
                       tally.files - tally.usable, tally.files, question) == IDYES;
}

bool ShouldGoOn(const AttachMap::Tally& tally, bool quiet) {
  // A quiet request goes on even with nothing usable; the list to save is then empty and nothing
  // is queued.
  if (quiet || tally.usable == tally.files) return true;
  if (tally.usable > 0) return AskToSaveTheRest(tally);
  ReportNothingUsable(tally);
  return false;
}

void QueueSaving(AttachmentTasks& tasks, const Ptr<RetrieveFilesInfo>& files, bool needsFetch,
                 bool launch) {
  ArticleList& list = files->List();
  // The marks are set before the task is handed over, so they are in place whenever it starts.
  // They are taken back if it is refused or an exception passes through, and stay when it is
  // accepted.
  list.AddRetrieving(files->Articles());
  try {
    if (tasks.SaveAttachments(list.GetDocId(), needsFetch, launch, files)) return;
  } catch (...) {
    list.RemoveRetrieving(files->Articles());
    throw;
  }
  list.RemoveRetrieving(files->Articles());
}

void SaveNowOrLater(AttachmentTasks& tasks, const Ptr<RetrieveFilesInfo>& files, bool needsFetch,
                    const BinaryOptions& options) {
  // The stored number is cast directly, so the order of the enumerators is part of the setting: 0
  // goes online, 1 marks, 2 does nothing.
  const auto whenOffline = static_cast<WhenOffline>(GetIntSetting(SettingId::OnlineAutoView));
  // The setting matters only for a request that is not quiet, needs bodies and is made offline.
  if (options.quiet || !needsFetch || whenOffline == WhenOffline::GoOnline || tasks.IsOnline()) {
    QueueSaving(tasks, files, needsFetch, options.launch);
  } else if (whenOffline == WhenOffline::Mark) {
    files->List().MarkForAttachmentRetrieval(files->Articles());
  }
}

}  // namespace

void SaveOrLaunchBinaries(AttachmentTasks& tasks, ArticleList& list, const SetN& selection,
                          const BinaryOptions& options) {
  if (selection.IsEmpty()) return;
  const HourGlass wait;
  // With savedOnly, the articles recorded are all saved ones, so no file is left to save and
  // launching is what remains.
  const AttachMap map(list, selection, options.savedOnly);
  const AttachMap::Tally tally = map.Count();
  // Made before any question is asked, since new headers may arrive while its box is open.
  const auto toSave = MakePtr<RetrieveFilesInfo>(list, map.FilesToSave());
  RetrieveFilesInfo saved(list, map.SavedFiles());

  if (!ShouldGoOn(tally, options.quiet)) return;
  if (toSave->FileCount() > 0) SaveNowOrLater(tasks, toSave, tally.needsFetch, options);
  // These files were saved earlier. Those queued just above carry the launch option with their
  // task instead.
  if (options.launch) LaunchSavedFiles(saved);
}

void SaveSectionsAsFile(AttachmentTasks& tasks, ArticleList& list, const std::vector<int>& sections,
                        bool launch) {
  if (sections.empty()) return;
  // One article without a body is enough to need a fetch.
  const bool needsFetch = !std::all_of(sections.begin(), sections.end(),
                                       [&list](int article) { return list.HasBody(article); });
  const std::vector<FileSections> oneFile = {FileSections{sections}};
  QueueSaving(tasks, MakePtr<RetrieveFilesInfo>(list, oneFile), needsFetch, launch);
}

SetN FindSavedAttachments(ArticleList& list, const SetN& selection) {
  SetN articles;
  // SavedFiles returns its vector by value, so the loop does not depend on the temporary
  // AttachMap. Passing true leaves unsaved articles out of the sets.
  for (const FileSections& file : AttachMap(list, selection, true).SavedFiles()) {
    articles |= file.AsSet();
  }
  return articles;
}

}  // namespace nuvel
