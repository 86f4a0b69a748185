// The life of a list, and what it tells of its articles.
#include "store/articles/article_list.h"

#include <algorithm>

#include "core/base/message_box.h"
#include "core/files/file.h"
#include "core/files/stream_store.h"
#include "store/articles/article_file.h"
#include "store/articles/cabinet_item_view.h"
#include "store/articles/thread_map.h"

namespace nuvel {
namespace {

// A thread shown as one row carries its article count; an article shown alone carries 0, which is
// how UpdateThreadMap later tells the two apart. For the thread [5, 8) that means {5, 3}, or else
// {5, 0}, {6, 0} and {7, 0}.
void AppendThread(ThreadMap& map, int first, int end, bool asOneRow) {
  if (asOneRow) return map.Append({first, end - first});
  for (int article = first; article < end; ++article) map.Append({article, 0});
}

}  // namespace

ArticleList::ArticleList(DocMgr& docMgr, const DocId& id, OnlineWork& online, Mailbox& failures)
    : id_(id),
      online_(online),
      failures_(failures),
      group_(std::make_unique<CabinetItemView>(docMgr, id)) {}

ArticleList::~ArticleList() { CloseFile(); }

bool ArticleList::HasNoArticles(uint32_t groupId) { return ArticleFile::HasNoArticles(groupId); }

std::optional<int> ArticleList::StoredUnreadCount(uint32_t groupId) {
  return ArticleFile::StoredUnreadCount(groupId);
}

// Opens the files on first use, so a query works before Open and after the last Release. The
// callback asks group_ for the index when it runs, not when it is made, because the group may have
// moved by then.
ArticleFile& ArticleList::OpenedFile() const {
  if (!file_) {
    file_ = std::make_unique<ArticleFile>(id_.name1, retrieving_, [this](uint32_t number) {
      group_->GetCabinet().SetHighestNumber(group_->Index(), number);
    });
  }
  return *file_;
}

void ArticleList::Open() {
  // Reporting opens the files and can raise. It comes before the count, so a failed Open leaves
  // openCount_ as it was and is owed no Release.
  if (openCount_ == 0) ReportToCabinet();
  ++openCount_;
}

void ArticleList::Release() {
  if (--openCount_ == 0) CloseFile();
}

void ArticleList::CloseFile() {
  try {
    // file_ is emptied before Close runs, so even when Close raises the list no longer holds the
    // failed file, and the next query opens a new one. The exception stops here because the
    // destructor comes this way too.
    if (const std::unique_ptr<ArticleFile> file = std::move(file_)) file->Close();
  } catch (const std::exception&) {
    PostFailure();
  }
}

// Of the exception that is being handled.
void ArticleList::PostFailure() {
  // The closure holds the exception itself and nothing of the list, which may be gone when the
  // mailbox runs it.
  failures_.Post([failure = std::current_exception()] { std::rethrow_exception(failure); });
}

void ArticleList::Flush() {
  if (file_) file_->Save();
}

void ArticleList::ReportToCabinet() {
  // Both figures are read before the cabinet is told either, so files that fail to open change
  // nothing there.
  const int unread = OpenedFile().States().UnreadCount();
  const bool hasMarked = OpenedFile().States().HasMarked();
  group_->GetCabinet().SetUnreadCount(group_->Index(), unread);
  group_->GetCabinet().SetHasMarked(group_->Index(), hasMarked);
}

DocMgr& ArticleList::GetDocMgr() const { return group_->GetDocMgr(); }

DocId ArticleList::GetDocId() const {
  DocId id = id_;
  id.arg1 = group_->Index();
  return id;
}

void ArticleList::Locate(const DocId& id) { group_->Locate(id); }

DocId ArticleList::ArticleDocId(int index) const {
  return nuvel::ArticleDocId(id_, group_->Index(), ArticleNumber(index), index);
}

std::string ArticleList::GroupName() const { return group_->ItemName(); }

int ArticleList::Count() const { return OpenedFile().Count(); }

bool ArticleList::IsValid(int index) const { return OpenedFile().Index().IsValid(index); }

ArticleItem ArticleList::GetItem(int index, int end) const {
  return OpenedFile().GetItem(index, end);
}

uint32_t ArticleList::ItemRegion(int index) const { return OpenedFile().Index().Get(index).region; }

uint32_t ArticleList::ArticleNumber(int index) const {
  return OpenedFile().Index().Get(index).number;
}

bool ArticleList::IsLastInThread(int index) const {
  return !IsValid(index) || OpenedFile().Index().IsLastInThread(index);
}

ThreadSpan ArticleList::ThreadSize(int index) const {
  return IsValid(index) ? OpenedFile().Index().ThreadOf(index) : ThreadSpan();
}

bool ArticleList::HasBody(int index) const { return OpenedFile().Index().Get(index).HasBody(); }

// What a reader makes of the text leaves the program, in a saved file or an answer, where a part
// must never pass for the whole. A stream of another length than its record's is damaged, and is
// refused before the reader sees any of it.
void ArticleList::ReadBody(int index, ArticleBodyReader& reader) const {
  const std::unique_ptr<IStreamFile> stream = OpenBodyStream(index);
  if (!stream) return reader.Read(nullptr, 0);
  if (!stream->IsWhole()) throw ReadError(stream->Path());
  const ArticleRec record = OpenedFile().Index().Get(index);
  IStreamStore text(*stream);
  // The shorter of the two lengths holds: a record of 500 bytes with 480 left in the stream gives
  // the reader 480.
  reader.Read(&text, std::min<size_t>(record.bodyLength, stream->Length() - stream->Position()));
  if (!stream->IsWhole()) throw ReadError(stream->Path());
}

std::unique_ptr<IStreamFile> ArticleList::OpenBodyStream(int index) const {
  return OpenedFile().OpenBodyStream(index);
}

std::string ArticleList::SavedFileName(int index) const {
  return OpenedFile().SavedFileName(index);
}

std::optional<int> ArticleList::FindNextUnread(int start) const {
  return OpenedFile().FindNextUnread(start);
}

std::optional<int> ArticleList::FindText(std::string_view text, int start) const {
  return OpenedFile().FindText(text, start);
}

void ArticleList::BuildThreadMap(bool collapse, ThreadMap& map) const {
  const ArticleIndex& index = OpenedFile().Index();
  map.Reset(index.Count());
  // A thread of one article goes in as a thread row, such as {7, 1}, even when threads are
  // expanded. UpdateThreadMap therefore treats it as collapsed once follow-ups join it.
  index.ForEachThread(
      [&](int first, int end) { AppendThread(map, first, end, collapse || end - first == 1); });
}

// Two sets carry the old display over to the new numbering: the articles that had a row, and those
// that were part of a thread row. One article from a thread row is enough to collapse its whole
// new thread; a thread without a shown article follows collapseNew. If the articles of the row {0,
// 3} have moved to 4 to 6 and article 7 has joined them, the new row is {4, 4}.
ListMapper ArticleList::UpdateThreadMap(bool collapseNew, ThreadMap& newMap,
                                        const ListMapper& articleMapper,
                                        const ThreadMap& oldMap) const {
  SetN visible;
  SetN inThreadRow;
  for (int row = 0; row < oldMap.Count(); ++row) {
    const ThreadFilterItem item = oldMap.Get(row);
    visible.PutRange(item.first, item.End(), true);
    inThreadRow.PutRange(item.first, item.first + item.rows, true);
  }
  visible = articleMapper.MapSet(visible);
  inThreadRow = articleMapper.MapSet(inThreadRow);

  const ArticleIndex& index = OpenedFile().Index();
  newMap.Reset(index.Count());
  for (int first = 0, end = 0; first < index.Count(); first = end) {
    end = index.ThreadEnd(first);
    const bool wasShown = visible.ContainsAny(first, end);
    AppendThread(newMap, first, end, wasShown ? inThreadRow.ContainsAny(first, end) : collapseNew);
  }
  return oldMap.MapRowsTo(newMap, articleMapper);
}

GroupProps ArticleList::GetGroupProps() const {
  GroupProps props = OpenedFile().Props();
  props.highestNumber = GetHighestNumber();
  return props;
}

void ArticleList::SetGroupProps(const GroupProps& props) {
  // The highest number lives in the cabinet and follows once the file has taken the rest. The
  // notice waits until both are stored, since a message box runs the event loop.
  const std::string notice = OpenedFile().SetProps(props);
  SetHighestNumber(props.highestNumber);
  if (!notice.empty()) MessageBoxText(MB_ICONEXCLAMATION, {}, notice);
}

uint32_t ArticleList::GetHighestNumber() const {
  return group_->GetCabinet().GetHighestNumber(group_->Index());
}

void ArticleList::SetHighestNumber(uint32_t number) {
  group_->GetCabinet().SetHighestNumber(group_->Index(), number);
}

void ArticleList::GroupProperties() {
  if (group_->IsListed()) group_->GetCabinet().EditProperties(SetN::Of({group_->Index()}));
}

void ArticleList::GetGroupHeaders(HeaderFetchMode mode) {
  if (group_->IsListed()) group_->GetCabinet().GetNewHeaders(mode, SetN::Of({group_->Index()}));
}

std::unique_ptr<Document> ArticleListIndexEntry::Create(DocMgr& docMgr, const DocId& id) {
  // The lists get a reference to the entry's mailbox, so a failure posted from a list's destructor
  // has somewhere to stay; the entry must outlive its lists.
  return std::make_unique<ArticleList>(docMgr, id, online_, failures_);
}

}  // namespace nuvel
