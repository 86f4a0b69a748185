#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/documents/doc_mgr.h"
#include "platform/system/event_loop.h"
#include "store/articles/article_item.h"
#include "store/store_services.h"

namespace nuvel {

class ArticleFile;
class BodyWriter;
class CabinetItemView;
class IStreamFile;
class NewArticlesBuf;
class ThreadMap;

// The detail of a list's ItemChanged hint. A change of many articles at once is one Repaint hint
// with that detail instead; UpdateArg::Concerns tells for both whether an article is among them.
enum ArticleChange { kBodyChanged = 1, kStateChanged = 2 };

class ArticleBodyReader {
 public:
  virtual ~ArticleBodyReader() = default;

  // Null and 0 for an article without stored text.
  virtual void Read(std::istream* text, size_t length) = 0;
};

// The stored articles of one group, in thread order. An index that is no article's reads as nothing
// and is ignored by every change. A change that cannot be written raises XError and is not made.
class ArticleList : public Document {
 public:
  ArticleList(DocMgr& docMgr, const DocId& id, OnlineWork& online, Mailbox& failures);
  ~ArticleList() override;

  static bool HasNoArticles(uint32_t groupId);
  // As the group's files hold it, without opening the list; none when they cannot tell.
  static std::optional<int> StoredUnreadCount(uint32_t groupId);

  // The group's files are open from the first Open to the last Release, which saves the states. It
  // never raises: a failure is posted to `failures`, to be shown from the event loop.
  void Open();
  void Release();
  void Flush();

  DocMgr& GetDocMgr() const;
  // With the index that the group has now.
  DocId GetDocId() const;
  // Tells a list that has lost its group in the group file where a key says that it is.
  void Locate(const DocId& id);
  DocId ArticleDocId(int index) const;
  std::string GroupName() const;

  int Count() const;
  // The states cover the articles [index, end); by default the one alone.
  ArticleItem GetItem(int index, int end = 0) const;
  uint32_t ItemRegion(int index) const;
  uint32_t ArticleNumber(int index) const;
  bool IsLastInThread(int index) const;
  ThreadSpan ThreadSize(int index) const;
  // False also when the stored text is only the note of a saved file.
  bool HasBody(int index) const;
  // Raises ReadError when the stored text cannot be read whole.
  void ReadBody(int index, ArticleBodyReader& reader) const;
  // Stands at the start of the stored text; null when there is none.
  std::unique_ptr<IStreamFile> OpenBodyStream(int index) const;
  // A native path; empty unless the body was saved as a file.
  std::string SavedFileName(int index) const;
  std::optional<int> FindNextUnread(int start) const;
  // In subjects and authors' names.
  std::optional<int> FindText(std::string_view text, int start) const;

  void BuildThreadMap(bool collapse, ThreadMap& map) const;
  // After a re-indexing. Threads stay collapsed or expanded as they were in `oldMap`. Returns the
  // new row of each old one.
  ListMapper UpdateThreadMap(bool collapseNew, ThreadMap& newMap, const ListMapper& articleMapper,
                             const ThreadMap& oldMap) const;

  GroupProps GetGroupProps() const;
  void SetGroupProps(const GroupProps& props);
  uint32_t GetHighestNumber() const;
  void SetHighestNumber(uint32_t number);
  void GroupProperties();

  void MarkRead(int index, bool read);
  void MarkSetRead(const SetN& articles, bool read);
  void MarkAllRead(bool read);
  void MarkForRetrieval(const SetN& articles, bool mark);
  void MarkForAttachmentRetrieval(const SetN& articles);
  void SetThreadWatch(const SetN& articles, WatchState state);
  void SetKeep(const SetN& articles, KeepState state);
  // Asks first. Kept articles and those being retrieved stay.
  void DeleteSelected(const SetN& articles);
  void DeleteAttachmentFiles(const SetN& articles);
  // Drops every article and the group's own properties.
  void Clear();

  void GetGroupHeaders(HeaderFetchMode mode);
  std::unique_ptr<NewArticlesBuf> BeginNewArticles(HeaderFetchMode mode, uint32_t serverFirst,
                                                   uint32_t serverLast);
  // Purges, and adds the buffer's articles when `takeNew`. A buffer gets only one try.
  void MergeNewArticles(NewArticlesBuf& buffer, bool takeNew);

  void RetrieveBodies(const SetN& articles, bool priority);
  void RetrieveMarked();
  void AddRetrieving(const SetN& articles);
  // Never raises, so a destructor may call it.
  void RemoveRetrieving(const SetN& articles);

  // The list may be re-indexed while a body is written: End and Abort take the index that the
  // article has by then, be it ListMapper::kGone.
  std::unique_ptr<BodyWriter> BeginBodyWrite(int index);
  // Without a writer: the server has no such article.
  void EndBodyWrite(int index, BodyWriter* writer);
  // The article is as it was before. Never raises.
  void AbortBodyWrite(int index, std::unique_ptr<BodyWriter> writer);
  // An empty name only drops the article's marks.
  void MarkSavedAsFile(int index, std::string_view fileName);

 private:
  ArticleFile& OpenedFile() const;
  void CloseFile();
  void PostFailure();
  bool IsValid(int index) const;
  void Notify(const SetN& articles, ArticleChange change);
  void Announce(const SetN& articles, ArticleChange change);
  void ReportToCabinet();
  void QueueBodies(const SetN& articles, bool priority);

  DocId id_;
  OnlineWork& online_;
  Mailbox& failures_;
  std::unique_ptr<CabinetItemView> group_;
  mutable SetN retrieving_;  // Changed by the file too.
  mutable std::unique_ptr<ArticleFile> file_;
  int openCount_ = 0;
};

class ArticleListIndexEntry : public DocIndexEntry {
 public:
  explicit ArticleListIndexEntry(OnlineWork& online)
      : DocIndexEntry(DOC_ARTICLELIST), online_(online) {}

  std::unique_ptr<Document> Create(DocMgr& docMgr, const DocId& id) override;

 private:
  OnlineWork& online_;
  Mailbox failures_;
};

}  // namespace nuvel
