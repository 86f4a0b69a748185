// The changes of a list, and how its views and its cabinet hear of them.
//
// A view may answer a notice by letting go of the list, and a question or a refusal runs the event
// loop, in which a merge may renumber the articles. So an operation that goes on afterwards holds
// the list open by a view of its own, and its articles in a ListSet.
#include "core/base/message_box.h"
#include "core/documents/list_set.h"
#include "core/settings/settings.h"
#include "store/articles/article_file.h"
#include "store/articles/article_list_view.h"
#include "store/articles/body_writer.h"
#include "store/articles/cabinet_item_view.h"
#include "store/articles/new_articles_buf.h"

namespace nuvel {
namespace {

// About a screen of rows.
constexpr int kMostSingleNotices = 64;

// While one is in scope, openCount_ cannot fall to 0, so a view that lets go during a notice or a
// question does not close the files under the operation.
class KeepOpen : public ArticleListView {
 public:
  explicit KeepOpen(const ArticleList& list) : ArticleListView(list.GetDocMgr(), list.GetDocId()) {}
};

}  // namespace

void ArticleList::Notify(const SetN& articles, ArticleChange change) {
  const auto alive = shared_from_this();
  // 64 articles still give 64 single hints; 65 give one Repaint that carries the whole set.
  if (articles.Count() > kMostSingleNotices) {
    return UpdateViews(ListUpdateHint::Repaint, change, articles);
  }
  for (const int index : articles) UpdateViews(ListUpdateHint::ItemChanged, change, index);
}

void ArticleList::Announce(const SetN& articles, ArticleChange change) {
  if (articles.IsEmpty()) return;
  const auto alive = shared_from_this();
  Notify(articles, change);
  ReportToCabinet();
}

void ArticleList::MarkRead(int index, bool read) {
  if (IsValid(index)) MarkSetRead(SetN::Of({index}), read);
}

void ArticleList::MarkSetRead(const SetN& articles, bool read) {
  Announce(OpenedFile().SetReadSet(articles, read), kStateChanged);
}

void ArticleList::MarkAllRead(bool read) {
  SetN all;
  all.Fill(Count());
  MarkSetRead(all, read);
}

void ArticleList::MarkForRetrieval(const SetN& articles, bool mark) {
  Announce(OpenedFile().MarkForRetrieval(articles, mark), kStateChanged);
}

void ArticleList::MarkForAttachmentRetrieval(const SetN& articles) {
  Announce(OpenedFile().MarkForAttachmentRetrieval(articles), kStateChanged);
}

void ArticleList::SetThreadWatch(const SetN& articles, WatchState state) {
  Announce(OpenedFile().SetThreadWatch(articles, state), kStateChanged);
}

void ArticleList::SetKeep(const SetN& articles, KeepState state) {
  // Keep states go into neither figure that ReportToCabinet sends, the unread count and the marked
  // flag, so the cabinet is not told.
  Notify(OpenedFile().SetKeep(articles, state), kStateChanged);
}

void ArticleList::DeleteSelected(const SetN& articles) {
  if (articles.IsEmpty()) return;
  const KeepOpen open(*this);
  // Taken before the question, so that a merge behind the dialog renumbers the selection along
  // with the articles.
  const ListSet selection(GetDocMgr(), id_, articles);
  if (!Confirm(SettingId::ConfirmDeleteArticle, "Delete the selected article(s)?")) return;
  if (const auto mapper = OpenedFile().DeleteArticles(selection)) {
    UpdateViews(ListUpdateHint::Reindexed, 0, *mapper);
    ReportToCabinet();
  }
}

void ArticleList::DeleteAttachmentFiles(const SetN& articles) {
  const KeepOpen open(*this);
  const HourGlass wait;
  for (const int index : online_.FindSavedAttachments(*this, articles)) {
    if (!GetItem(index).saved) continue;
    // The file goes first: if that raises, the article still names it and another try can find it.
    if (const std::string name = SavedFileName(index); !name.empty()) RemoveFile(name);
    OpenedFile().ResetBody(index);
    UpdateViews(ListUpdateHint::ItemChanged, kStateChanged, index);
  }
}

void ArticleList::Clear() {
  // Sized before the file is cleared, while Count() still gives the old number. An entry that is
  // not set means a gone article, so each old index maps to nothing.
  const ListMapper allGone(Count());
  OpenedFile().Clear();
  UpdateViews(ListUpdateHint::Reindexed, 0, allGone);
}

std::unique_ptr<NewArticlesBuf> ArticleList::BeginNewArticles(HeaderFetchMode mode,
                                                              uint32_t serverFirst,
                                                              uint32_t serverLast) {
  // Opening the file may convert it, which sets the highest number.
  ArticleFile& file = OpenedFile();
  // Comes before the plan, which then gets serverLast as the highest number known.
  if (mode == HeaderFetchMode::CatchUp) SetHighestNumber(serverLast);
  return file.PlanFetch(mode, serverFirst, serverLast, GetHighestNumber());
}

void ArticleList::MergeNewArticles(NewArticlesBuf& buffer, bool takeNew) {
  if (buffer.IsMerged()) return;
  const KeepOpen open(*this);
  // The files of a group that was deleted meanwhile would never be removed.
  takeNew = takeNew && group_->IsListed();
  // Worked out first because Merge finishes or discards the buffer, but stored only after Merge
  // has succeeded: if it raises, the old number stands and the articles do not pass for fetched.
  const uint32_t highest = buffer.HighestNumberAfter(GetHighestNumber());
  const MergeResult merged = OpenedFile().Merge(buffer, takeNew);
  if (merged.mapper) {
    UpdateViews(ListUpdateHint::Reindexed, 0, *merged.mapper);
  } else {
    // Nothing was renumbered, but a merge without new or purged articles can still have marked the
    // old ones read.
    UpdateViews(ListUpdateHint::Repaint, 0, SetN());
  }
  if (takeNew) SetHighestNumber(highest);
  ReportToCabinet();
  QueueBodies(OpenedFile().NeedingRetrieval(merged.toRetrieve), false);
}

void ArticleList::RetrieveBodies(const SetN& articles, bool priority) {
  const KeepOpen open(*this);
  ArticleFile& file = OpenedFile();
  const SetN wanted = file.NeedingRetrieval(articles);
  if (wanted.IsEmpty()) return;
  if (!priority && file.Props().MarkReadBeforeBodies()) MarkSetRead(file.UnreadToMarkRead(), true);
  QueueBodies(wanted, priority);
}

void ArticleList::QueueBodies(const SetN& articles, bool priority) {
  if (articles.IsEmpty()) return;
  const ListSet queued(GetDocMgr(), id_, articles);
  try {
    // The articles are marked as retrieving before the request goes out, and the marks come off
    // again when it is refused or raises. The ListSet keeps the numbers right while the notices of
    // AddRetrieving run.
    AddRetrieving(queued);
    if (online_.RetrieveBodies(GetDocId(), queued, priority)) return;
  } catch (const std::exception&) {
    RemoveRetrieving(queued);
    throw;
  }
  RemoveRetrieving(queued);
}

void ArticleList::RetrieveMarked() {
  const KeepOpen open(*this);
  RetrieveBodies(OpenedFile().States().marked.Members(), false);
  // Read only now, after the text bodies: their notices may have changed the states or the
  // numbering.
  const ListSet binaries(GetDocMgr(), id_, OpenedFile().States().markedBinary.Members());
  if (!binaries.IsEmpty()) online_.SaveMarkedBinaries(*this, binaries);
}

void ArticleList::AddRetrieving(const SetN& articles) {
  const SetN added = OpenedFile().Valid(articles);
  retrieving_ |= added;
  Notify(added, kBodyChanged);
}

// Just the articles that are in the set are announced, and the set is settled before a view hears
// of it. A notice that fails is posted, so the caller sees no exception and the removal stands.
void ArticleList::RemoveRetrieving(const SetN& articles) {
  const SetN removed = articles & retrieving_;
  retrieving_ -= removed;
  const auto alive = shared_from_this();
  try {
    Notify(removed, kBodyChanged);
  } catch (const std::exception&) {
    PostFailure();
  }
}

std::unique_ptr<BodyWriter> ArticleList::BeginBodyWrite(int index) {
  return OpenedFile().BeginBodyWrite(index);
}

void ArticleList::EndBodyWrite(int index, BodyWriter* writer) {
  // An article purged while its body was written has no valid index any more; its writer is then
  // not ended here.
  if (!IsValid(index)) return;
  OpenedFile().EndBodyWrite(index, writer);
  Announce(SetN::Of({index}), kBodyChanged);
}

void ArticleList::AbortBodyWrite(int index, std::unique_ptr<BodyWriter> writer) {
  // The writer goes first, so the views hear that the retrieval is over after it has been
  // destroyed.
  writer.reset();
  if (retrieving_.Contains(index)) RemoveRetrieving(SetN::Of({index}));
}

void ArticleList::MarkSavedAsFile(int index, std::string_view fileName) {
  if (!IsValid(index)) return;
  OpenedFile().MarkSavedAsFile(index, fileName);
  Announce(SetN::Of({index}), kBodyChanged);
}

}  // namespace nuvel
