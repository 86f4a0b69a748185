#pragma once

#include <memory>
#include <string>

#include "core/base/ptr.h"
#include "online/attachments/binary_task_stream.h"
#include "online/attachments/retrieve_files_info.h"
#include "online/tasks/base_retrieve_task.h"

namespace nuvel {

class IStreamFile;

// Decodes files from their sections, which it reads from the store or else has fetched.
class RetrieveFilesTask : public BaseRetrieveTask {
 public:
  RetrieveFilesTask(DocMgr& docMgr, const DocId& list, bool needsConnection, bool launch,
                    const Ptr<RetrieveFilesInfo>& files);
  ~RetrieveFilesTask() override;

  TaskStream& OpenItemStream() override { return stream_; }
  void ItemMissing() override;
  void ItemDone() override;
  int64_t LinesReceived() const override { return stream_.LineCount(); }
  std::string ProgressText() const override;
  bool WorkStoredPiece() override;

 private:
  Item NextItem(int& index) override;

  const FileSections& CurrentFile() const { return files_->FileAt(file_); }
  int SectionCount() const { return static_cast<int>(CurrentFile().articles.size()); }
  Item OpenSection(int article);
  void SkipFile();
  void FinishFile();
  void MarkSaved(const std::string& path);
  void ReportNoAttachment();
  void PostLaunch();

  bool launch_;
  Ptr<RetrieveFilesInfo> files_;
  int file_ = 0;
  int section_ = 0;
  BinaryTaskStream stream_;
  std::unique_ptr<IStreamFile> storedBody_;
};

}  // namespace nuvel
