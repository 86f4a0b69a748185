#include "online/attachments/retrieve_files_task.h"

#include <utility>

#include "core/base/format.h"
#include "core/documents/list_mapper.h"
#include "core/files/file.h"
#include "core/files/stream_file.h"
#include "online/attachments/binaries.h"

namespace nuvel {
namespace {

// Decoded in well under a millisecond, so the windows stay responsive.
constexpr size_t kStoredPieceSize = size_t{64} * 1024;

}  // namespace

RetrieveFilesTask::RetrieveFilesTask(DocMgr& docMgr, const DocId& list, bool needsConnection,
                                     bool launch, const Ptr<RetrieveFilesInfo>& files)
    : BaseRetrieveTask(docMgr, list, needsConnection, false, "Finished saving files."),
      launch_(launch),
      files_(files),
      stream_(files->List().GetGroupProps().AttachmentDir()) {}

RetrieveFilesTask::~RetrieveFilesTask() { List().RemoveRetrieving(files_->Articles()); }

BaseRetrieveTask::Item RetrieveFilesTask::NextItem(int& index) {
  while (file_ < files_->FileCount()) {
    index = CurrentFile().articles[section_];
    const Item item = OpenSection(index);
    if (item != Item::None) return item;
    SkipFile();
  }
  return Item::None;
}

// None for a section that has gone since the task was queued.
BaseRetrieveTask::Item RetrieveFilesTask::OpenSection(int article) {
  if (article == ListMapper::kGone) return Item::None;
  if (List().HasBody(article)) storedBody_ = List().OpenBodyStream(article);
  if (storedBody_) return Item::Stored;
  return NeedsConnection() ? Item::Fetch : Item::None;
}

std::string RetrieveFilesTask::ProgressText() const {
  return FormatString("Saving %.300s file %d of %d (section %d of %d).", List().GroupName(),
                      file_ + 1, files_->FileCount(), section_ + 1, SectionCount());
}

bool RetrieveFilesTask::WorkStoredPiece() {
  // The blocks of an article that has left the list may already hold another.
  if (!storedBody_ || CurrentIndex() == ListMapper::kGone) return false;
  const std::string piece = storedBody_->Read(kStoredPieceSize);
  stream_.ReceiveStored(piece);
  return !piece.empty();
}

// A body that could not be read whole would make a file that passes for the one posted. One whose
// article has left the list was not read to its end, and its file is given up without a word.
void RetrieveFilesTask::ItemDone() {
  const std::unique_ptr<IStreamFile> body = std::move(storedBody_);
  if (body && !body->IsWhole()) {
    SkipFile();
    throw ReadError(body->Path());
  }
  if (body && body->Position() < body->Length()) {
    SkipFile();
  } else if (section_ + 1 < SectionCount()) {
    stream_.NextSection();
    ++section_;
  } else {
    FinishFile();
    ++file_;
    section_ = 0;
  }
}

void RetrieveFilesTask::ItemMissing() {
  for (const int article : CurrentFile().AsSet()) List().EndBodyWrite(article, nullptr);
  SkipFile();
}

void RetrieveFilesTask::SkipFile() {
  stream_.DropFile();
  ++file_;
  section_ = 0;
}

void RetrieveFilesTask::FinishFile() {
  std::optional<std::string> path;
  try {
    path = stream_.FinishFile();
  } catch (const XError&) {
    MarkSaved({});
    throw;
  }
  MarkSaved(path.value_or(""));
  if (!path) {
    ReportNoAttachment();
  } else if (launch_) {
    PostLaunch();
  }
}

// Without a path, the articles only lose their marks.
void RetrieveFilesTask::MarkSaved(const std::string& path) {
  for (const int article : CurrentFile().AsSet()) List().MarkSavedAsFile(article, path);
}

void RetrieveFilesTask::ReportNoAttachment() {
  const std::string subject = List().GetItem(CurrentFile().articles.front()).subject;
  Connection().SetStatus(FormatString("No binary attachment found in \"%.400s\"", subject),
                         StatusKind::Final);
  SendFinishTextToTrace();
}

void RetrieveFilesTask::PostLaunch() {
  FileSections file = CurrentFile();
  file.namingArticle = file.AsSet().NextMember(0);
  WM_TASK_LAUNCH_FILES.Post(MakePtr<RetrieveFilesInfo>(List(), std::vector<FileSections>{file}));
}

}  // namespace nuvel
