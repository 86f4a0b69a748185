#pragma once

#include <vector>

#include "core/base/ptr.h"
#include "core/base/set_n.h"
#include "core/documents/doc_id.h"
#include "platform/system/notice.h"

// Saving and launching the files that are posted, uuencoded, in one or more articles.
namespace nuvel {

class ArticleList;
class RetrieveFilesInfo;

// Posted by the saving task for a file that is to be launched. The main window answers it with
// LaunchSavedFiles.
inline Notice<Ptr<RetrieveFilesInfo>> WM_TASK_LAUNCH_FILES;

// What the attachments need of the task manager.
class AttachmentTasks {
 public:
  virtual ~AttachmentTasks() = default;

  virtual bool IsOnline() const = 0;
  // Queues a RetrieveFilesTask. False when it was refused, and the user has then been told why.
  virtual bool SaveAttachments(const DocId& list, bool needsFetch, bool launch,
                               const Ptr<RetrieveFilesInfo>& files) = 0;
};

struct BinaryOptions {
  bool quiet = false;      // Neither reports incomplete files nor minds being offline.
  bool launch = false;     // Opens each file with its application.
  bool savedOnly = false;  // Looks only at articles that have been saved as a file.
};

// Takes the files of which the selected articles are sections.
void SaveOrLaunchBinaries(AttachmentTasks& tasks, ArticleList& list, const SetN& selection,
                          const BinaryOptions& options);

// Saves these articles, in this order, as the sections of one file.
void SaveSectionsAsFile(AttachmentTasks& tasks, ArticleList& list, const std::vector<int>& sections,
                        bool launch);

// Every section of the saved files that the selection touches.
SetN FindSavedAttachments(ArticleList& list, const SetN& selection);

void LaunchSavedFiles(RetrieveFilesInfo& files);

}  // namespace nuvel
