// Opening, saving, and the changes that take articles away.
#include "store/articles/article_file.h"

#include <utility>

#include "core/base/format.h"

namespace nuvel {
namespace {

// Sets the flags that follow from the neighbours and the states.
void CompleteFlags(std::vector<ArticleRec>& records, const ArticleStates& states) {
  const int count = static_cast<int>(records.size());
  for (int index = 0; index < count; ++index) {
    records[index].lastInThread = index + 1 == count || records[index + 1].firstInThread;
    records[index].watch = static_cast<uint8_t>(states.watch.State(index));
  }
}

}  // namespace

ArticleFile::ArticleFile(uint32_t groupId, SetN& retrieving,
                         const std::function<void(uint32_t)>& setHighestNumber)
    : retrieving_(retrieving), index_(FileName(groupId, "idx")), data_(FileName(groupId, "dat")) {
  props_.InitDefaults();
  if (const auto old = index_.OldFormat()) {
    setHighestNumber(old->highestNumber);
    ConvertOldFormat(*old);
  } else {
    ReadTrailer();
    CatchUpWithStoredBodies();
  }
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
  return FileSystem::Status(FileName(groupId, "idx")).size <= ArticleRec::kSize;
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
  ReplaceIndex(index_.GetAll(), ArticleStates::Decode(sets, Count()));
  StreamFile::Remove(blocks, old.propsStream);
  StreamFile::Remove(blocks, old.statesStream);
  data_.NoteFreed();
}

// An article that is marked but needs no body got it after the last Save, in a run that was killed.
void ArticleFile::CatchUpWithStoredBodies() {
  for (const int index : states_.marked.Members() & index_.Settled()) {
    EndRetrieval(index, index_.Get(index).HasText());
  }
}

void ArticleFile::Save() {
  if (dirty_ && NeedsIndexFile()) ReplaceIndex(index_.GetAll(), states_);
}

void ArticleFile::Close() {
  closed_ = true;
  Save();
  data_.NoteFreed();
  if (!NeedsIndexFile()) index_.Remove();
  if (Count() == 0) data_.Remove();
}

void ArticleFile::ReplaceIndex(std::vector<ArticleRec> records, ArticleStates states) {
  CompleteFlags(records, states);
  const std::string trailer = props_.Encode() + (records.empty() ? "" : states.Encode());
  if (!records.empty()) data_.Sync();
  index_.Replace(records, trailer);
  states_ = std::move(states);
  dirty_ = false;
}

void ArticleFile::FreeStreams(const std::vector<ArticleRec>& records, const SetN& indexes) {
  for (const int index : indexes) data_.Free(records[index]);
  data_.NoteFreed();
}

void ArticleFile::SetProps(const GroupProps& props) {
  props_ = props;
  dirty_ = true;
}

SetN ArticleFile::Valid(SetN indexes) const {
  indexes.Truncate(Count());
  return indexes;
}

std::optional<ListMapper> ArticleFile::DeleteArticles(const SetN& articles) {
  const SetN deleted = Valid(articles) - states_.Kept() - retrieving_;
  if (deleted.IsEmpty()) return std::nullopt;

  const std::vector<ArticleRec> stored = index_.GetAll();
  std::vector<ArticleRec> staying;
  ListMapper mapper(Count());
  bool startsThread = false;
  for (int index = 0; index < Count(); ++index) {
    startsThread |= index_.IsFirstInThread(index);
    if (deleted.Contains(index)) continue;
    mapper.Set(index, static_cast<int>(staying.size()));
    staying.emplace_back(stored[index]).firstInThread = std::exchange(startsThread, false);
  }

  ArticleStates states = states_;
  states.Remap(mapper);
  ReplaceIndex(std::move(staying), std::move(states));
  retrieving_ = mapper.MapSet(retrieving_);
  FreeStreams(stored, deleted);
  return mapper;
}

// The data file stays until Close: a task may still be writing to it.
void ArticleFile::Clear() {
  const std::vector<ArticleRec> stored = index_.GetAll();
  SetN all;
  all.Fill(Count());
  index_.Remove();
  states_ = {};
  retrieving_.Clear();
  props_.InitDefaults();
  FreeStreams(stored, all);
}

}  // namespace nuvel
