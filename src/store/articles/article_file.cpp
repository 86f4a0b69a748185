// Opening, saving, and the changes that take articles away.
#include "store/articles/article_file.h"

#include <utility>

#include "core/base/format.h"

namespace nuvel {
namespace {

[[noreturn]] void RaiseTelling(const XError& error, const std::string& notice) {
  throw XError(error.Code(), error.StringId(), FormatWhole("%s\r\n\r\n%s", error.what(), notice));
}

struct Deletion {
  ListMapper mapper;
  std::vector<int> staying;  // The old index of each.
  SetN threadStarts;         // By the new indexes.
  std::vector<ArticleRec> gone;
};

// What is left of a thread stays one thread, whichever of its articles go.
Deletion PlanDeletion(const ArticleIndex& stored, const SetN& deleted) {
  Deletion plan{ListMapper(stored.Count()), {}, {}, {}};
  ArticleIndex::Reader reader(stored);
  for (int index = 0; index < stored.Count(); ++index) {
    const int newIndex = static_cast<int>(plan.staying.size());
    if (stored.IsFirstInThread(index)) plan.threadStarts.Add(newIndex);
    if (deleted.Contains(index)) {
      plan.gone.push_back(reader.Get(index));
    } else {
      plan.mapper.Set(index, newIndex);
      plan.staying.push_back(index);
    }
  }
  return plan;
}

}  // namespace

ArticleFile::ArticleFile(uint32_t groupId, SetN& retrieving,
                         const std::function<void(uint32_t)>& setHighestNumber)
    : retrieving_(retrieving),
      index_(FileName(groupId, "idx")),
      data_(FileName(groupId, "dat")),
      dataMayHoldMore_(index_.IsDamaged()) {
  props_.InitDefaults();
  const auto old = index_.OldFormat();
  if (old) {
    setHighestNumber(old->highestNumber);
    ConvertOldFormat(*old);
  } else {
    ReadTrailer();
  }
  KeepStoredStreams();
  if (!old) CatchUpWithStoredBodies();
}

ArticleFile::~ArticleFile() {
  try {
    if (!closed_) Close();
  } catch (const std::exception&) {
    // The files are as the last Save left them.
  }
}

std::string ArticleFile::FileName(uint32_t groupId, std::string_view extension) {
  return FormatWhole("%08lx.%s", groupId, extension);
}

bool ArticleFile::HasNoArticles(uint32_t groupId) {
  const FileStatus index = FileSystem::Status(FileName(groupId, "idx"));
  if (index.kind != FileKind::Regular) return index.size <= ArticleRec::kSize;
  if (index.size > ArticleRec::kSize) return false;
  // Shorter than its header, or a header alone, the index is damaged, and the bodies may all be
  // there.
  return index.size == ArticleRec::kSize && !FileSystem::NameIsTaken(FileName(groupId, "dat"));
}

std::optional<int> ArticleFile::StoredUnreadCount(uint32_t groupId) {
  try {
    const auto tail = ArticleIndex::ReadTail(FileName(groupId, "idx"),
                                             GroupProps::kSize + ArticleStates::kMaxSize);
    if (!tail) return std::nullopt;
    std::string_view rest = tail->trailer;
    GroupProps::Decode(rest);
    return ArticleStates::Decode(rest, tail->count).UnreadCount();
  } catch (const XError&) {
    return std::nullopt;
  }
}

// The first suffix under which both files can be set aside. A data file already set aside without
// its index, by a rename of the index that failed, is paired with it.
std::string ArticleFile::DamagedSuffix() const {
  std::string suffix = ".damaged";
  for (int n = 2;; ++n) {
    const bool dataNameFree = !FileSystem::NameIsTaken(data_.Path() + suffix);
    if (!FileSystem::NameIsTaken(index_.Path() + suffix) && (dataNameFree || !data_.Exists())) {
      return suffix;
    }
    suffix = FormatWhole(".damaged.%d", n);
  }
}

// Before anything is written to a group whose index is damaged, both files go out of the way whole,
// under names that no file has yet, and the group starts afresh. The data file goes first: a data
// file without its index would be removed at the next close. Returns what the user is to be told;
// when a step fails, its error tells it.
std::string ArticleFile::SetDamagedFilesAside() {
  if (!index_.IsDamaged()) return {};
  const std::string suffix = DamagedSuffix();
  const std::string index = index_.Path() + suffix;
  const std::string data = data_.Path() + suffix;
  data_.SetAside(data);
  const bool hasData = FileSystem::NameIsTaken(data);
  try {
    index_.SetAside(index);
  } catch (const XError& error) {
    if (!hasData) throw;
    RaiseTelling(error, FormatWhole("The group's data file has been kept as %s.", data));
  }
  dataMayHoldMore_ = false;
  return hasData ? FormatWhole(
                       "The group's files were damaged.  They have been kept as %s and %s, "
                       "and the group starts afresh.",
                       index, data)
                 : FormatWhole(
                       "The group's index was damaged.  It has been kept as %s, and the "
                       "group starts afresh.",
                       index);
}

// Once files were set aside, the user is told where they went also when what follows fails.
void ArticleFile::AfterSettingAside(const std::string& notice, const std::function<void()>& work) {
  try {
    work();
  } catch (const XError& error) {
    if (notice.empty()) throw;
    RaiseTelling(error, notice);
  }
}

void ArticleFile::ReadTrailer() {
  const std::string trailer = index_.Trailer(GroupProps::kSize + ArticleStates::kMaxSize);
  if (trailer.empty()) return;
  std::string_view rest = trailer;
  props_ = GroupProps::Decode(rest);
  states_ = ArticleStates::Decode(rest, Count());
}

void ArticleFile::ConvertOldFormat(const ArticleIndexHeader::OldFormat& old) {
  BlkFile& blocks = data_.Blocks();
  if (old.propsStream != 0) {
    const std::string bytes = IStreamFile(blocks, old.propsStream).Read(GroupProps::kSize);
    std::string_view rest = bytes;
    props_ = GroupProps::Decode(rest);
  }
  const std::string sets = IStreamFile(blocks, old.statesStream).Read(ArticleStates::kMaxSize);
  states_ = ArticleStates::Decode(sets, Count());
  RewriteIndex();
  StreamFile::Remove(blocks, old.propsStream);
  StreamFile::Remove(blocks, old.statesStream);
  data_.NoteFreed();
}

// A damaged data file or index can make the maps call free what a stream runs through, or make two
// records name one stream or one block. No stored block is handed out again; a record whose stream
// meets another's shows no text, keeps its line in a stream of its own, and leaves its old blocks
// as they are. When that cannot be written, the claims still hold while the file is open, and the
// next opening tries again.
void ArticleFile::KeepStoredStreams() {
  if (Count() == 0) return;
  try {
    std::map<int, ArticleRec> mended;
    for (const int index : data_.ClaimStreams(index_.GetAll())) {
      mended.emplace(index, data_.WithLineAlone(index_.Get(index)));
    }
    if (mended.empty()) return;
    ArticleIndex::Reader reader(index_);
    ReplaceIndex(
        Count(),
        [&](int index) {
          const auto record = mended.find(index);
          return record != mended.end() ? record->second : reader.Get(index);
        },
        states_);
  } catch (const XError&) {
  }
}

// An article that is marked but needs no body got it after the last Save, in a run that was killed.
void ArticleFile::CatchUpWithStoredBodies() {
  for (const int index : states_.marked.Members() & index_.Settled()) {
    EndRetrieval(index, index_.Get(index).HasText());
  }
}

void ArticleFile::Save() {
  if (dirty_ && NeedsIndexFile()) RewriteIndex();
}

void ArticleFile::Close() {
  closed_ = true;
  Save();
  data_.NoteFreed();
  if (!NeedsIndexFile() && !index_.IsDamaged()) index_.Remove();
  if (Count() == 0 && !dataMayHoldMore_) data_.Remove();
}

void ArticleFile::ReplaceIndex(int count, const ArticleIndex::RecordSource& source,
                               const ArticleStates& states) {
  const auto withWatchState = [&](int index) {
    ArticleRec record = source(index);
    record.watch = static_cast<uint8_t>(states.watch.State(index));
    return record;
  };
  // The streams that the new index names must be on the disk before it is.
  index_.Replace(count, withWatchState, props_.Encode() + (count > 0 ? states.Encode() : ""), [&] {
    if (count > 0) data_.Sync();
  });
  states_ = states;
  dirty_ = false;
}

void ArticleFile::RewriteIndex() {
  ArticleIndex::Reader reader(index_);
  ReplaceIndex(
      Count(), [&](int index) { return reader.Get(index); }, states_);
}

// A stream that more records name than are going stays with the others.
void ArticleFile::FreeStreams(const std::vector<ArticleRec>& records,
                              std::map<BlockNumber, int> shared) {
  for (const ArticleRec& record : records) {
    const auto namers = shared.find(record.region);
    if (namers != shared.end() && --namers->second > 0) continue;
    data_.Free(record);
  }
  data_.NoteFreed();
}

std::string ArticleFile::SetProps(const GroupProps& props) {
  GroupProps before = std::exchange(props_, props);
  std::string notice;
  try {
    if (NeedsIndexFile()) {
      notice = SetDamagedFilesAside();
      AfterSettingAside(notice, [&] { RewriteIndex(); });
    } else if (!index_.IsDamaged()) {
      index_.Remove();
    }
  } catch (const std::exception&) {
    props_ = std::move(before);
    throw;
  }
  return notice;
}

SetN ArticleFile::Valid(SetN indexes) const {
  indexes.Truncate(Count());
  return indexes;
}

std::optional<ListMapper> ArticleFile::DeleteArticles(const SetN& articles) {
  const SetN deleted = Valid(articles) - states_.Kept() - retrieving_;
  if (deleted.IsEmpty()) return std::nullopt;

  Deletion plan = PlanDeletion(index_, deleted);
  ArticleIndex::Reader reader(index_);
  const auto recordAt = [&](int index) {
    ArticleRec record = reader.Get(plan.staying[index]);
    record.firstInThread = plan.threadStarts.Contains(index);
    return record;
  };
  ArticleStates states = states_;
  states.Remap(plan.mapper);

  std::map<BlockNumber, int> shared = index_.SharedRegions();
  ReplaceIndex(static_cast<int>(plan.staying.size()), recordAt, states);
  KeepKeysOf(plan.staying);
  retrieving_ = plan.mapper.MapSet(retrieving_);
  FreeStreams(plan.gone, std::move(shared));
  return std::move(plan.mapper);
}

// `staying` holds the old index of each article of the new index.
void ArticleFile::KeepKeysOf(const std::vector<int>& staying) {
  std::vector<ThreadKeys> kept;
  if (!keys_.empty()) {
    kept.reserve(staying.size());
    for (const int old : staying) kept.push_back(keys_[old]);
  }
  keys_ = std::move(kept);
}

// The data file stays until Close: a task may still be writing to it.
void ArticleFile::Clear() {
  const std::vector<ArticleRec> stored = index_.GetAll();
  std::map<BlockNumber, int> shared = index_.SharedRegions();
  index_.Remove();
  keys_.clear();
  states_ = {};
  retrieving_.Clear();
  props_.InitDefaults();
  FreeStreams(stored, std::move(shared));
  dataMayHoldMore_ = false;
}

}  // namespace nuvel
