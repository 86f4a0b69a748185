#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/articles/article_data.h"
#include "store/articles/article_index.h"
#include "store/articles/article_states.h"
#include "store/articles/subject_and_msg_id_table.h"
#include "store/groups/group_props.h"
#include "store/store_services.h"

namespace nuvel {

class BodyWriter;
class NewArticlesBuf;

struct MergeResult {
  // None when no article was added or purged.
  std::optional<ListMapper> mapper;
  // The articles whose bodies are wanted at once.
  SetN toRetrieve;
};

// The two files of one group, and every operation on them.
//
// Whatever changes an article writes a new stream, then the record or the whole index that points
// at it, and frees the old stream last. So a kill or a full disk leaves it as before or as after.
// The states are only written by Save, and along with a whole index.
class ArticleFile {
 public:
  // An index of the old format is converted, after the highest number that it held has gone to
  // `setHighestNumber`. `retrieving` must outlive the file, which keeps it in step with the index.
  ArticleFile(uint32_t groupId, SetN& retrieving,
              const std::function<void(uint32_t)>& setHighestNumber);
  // Tries to Close.
  ~ArticleFile();
  ArticleFile(const ArticleFile&) = delete;
  ArticleFile& operator=(const ArticleFile&) = delete;

  static std::string FileName(uint32_t groupId, std::string_view extension);
  static bool HasNoArticles(uint32_t groupId);
  // As the group's index holds it; none when the index is missing, damaged or cannot be read.
  static std::optional<int> StoredUnreadCount(uint32_t groupId);

  void Save();
  // Saves, and removes the files that hold nothing. Nothing else may be called afterwards.
  void Close();

  const ArticleIndex& Index() const { return index_; }
  const ArticleStates& States() const { return states_; }
  const GroupProps& Props() const { return props_; }
  // Saves at once. Returns what the user is to be told of files set aside, or nothing.
  std::string SetProps(const GroupProps& props);
  int Count() const { return index_.Count(); }
  // Without what is no article's index.
  SetN Valid(SetN indexes) const;

  ArticleItem GetItem(int index, int end) const;
  std::unique_ptr<IStreamFile> OpenBodyStream(int index) const;
  std::string SavedFileName(int index) const;
  std::optional<int> FindNextUnread(int start) const;
  std::optional<int> FindText(std::string_view text, int start) const;

  // Each of these returns the articles that look different now.
  SetN SetReadSet(const SetN& articles, bool read);
  SetN MarkForRetrieval(const SetN& articles, bool mark);
  SetN MarkForAttachmentRetrieval(const SetN& articles);
  SetN SetThreadWatch(const SetN& articles, WatchState state);
  SetN SetKeep(const SetN& articles, KeepState state);

  // Those that need a body and are not being retrieved. A stored body whose chain cannot be
  // followed whole is needed again: every reader refuses it, and nothing else would bring it back.
  SetN NeedingRetrieval(const SetN& articles) const;
  // The unread articles that are neither watched nor marked.
  SetN UnreadToMarkRead() const;

  // The index must be valid, except for BeginBodyWrite.
  std::unique_ptr<BodyWriter> BeginBodyWrite(int index);
  void EndBodyWrite(int index, BodyWriter* writer);
  void MarkSavedAsFile(int index, std::string_view fileName);
  // Forgets that the body was saved as a file. One that was retrieved again stays.
  void ResetBody(int index);

  // Sets a damaged group's files aside first; the buffer's Notice then says so.
  std::unique_ptr<NewArticlesBuf> PlanFetch(HeaderFetchMode mode, uint32_t serverFirst,
                                            uint32_t serverLast, uint32_t highestSeen);
  MergeResult Merge(NewArticlesBuf& buffer, bool takeNew);
  // None when nothing was deleted.
  std::optional<ListMapper> DeleteArticles(const SetN& articles);
  void Clear();

 private:
  SetN BrokenBodies(const SetN& articles) const;
  std::string DamagedSuffix() const;
  std::string SetDamagedFilesAside();
  void AfterSettingAside(const std::string& notice, const std::function<void()>& work);
  void ReadTrailer();
  void ConvertOldFormat(const ArticleIndexHeader::OldFormat& old);
  void CatchUpWithStoredBodies();
  void KeepStoredStreams();
  bool NeedsIndexFile() const { return Count() > 0 || props_.HasOwnValues(); }
  void ReplaceIndex(int count, const ArticleIndex::RecordSource& source,
                    const ArticleStates& states);
  void RewriteIndex();
  // `shared` is ArticleIndex::SharedRegions of the index that named the records.
  void FreeStreams(const std::vector<ArticleRec>& records, std::map<BlockNumber, int> shared);

  BodyState BodyStateOf(const ArticleRec& record, int index, int end) const;
  SetN WholeThreads(const SetN& articles) const;
  SetN Changed(SetN articles);

  std::unique_ptr<BodyWriter> NewStream(const ArticleRec& record,
                                        std::string_view savedFileLine) const;
  void SwitchStream(int index, ArticleRec record, BodyWriter& writer);
  void WriteSavedNote(int index, std::string_view fileName, bool unavailable);
  void NoteBodyUnavailable(int index);
  void EndRetrieval(int index, bool somethingCame);

  SetN WatchedWithoutText() const;
  void KeepKeysOf(const std::vector<int>& staying);

  SetN& retrieving_;
  ArticleIndex index_;
  ArticleData data_;
  ArticleStates states_;
  GroupProps props_;
  // The threading keys of the articles by index, or none before a merge has read their lines. A
  // stored article's line never changes, so the next merge while the file is open need not read
  // them again.
  std::vector<ThreadKeys> keys_;
  // The index was damaged when it was opened, so the data file may hold bodies that no record
  // names: it goes only with a Clear.
  bool dataMayHoldMore_;
  bool dirty_ = false;
  bool closed_ = false;
};

}  // namespace nuvel
