/*
 * Keeps a group's index file: a header, a record for each article, and a trailer. Opening tells
 * the old format from the current one, mends a damaged mark or count where records and trailer
 * allow it, and otherwise presents an empty index that is flagged as damaged. One pass over the
 * records then builds a summary of thread starts, settled articles and shared regions, which later
 * queries use instead of the file. Put changes one record in place and the summary with it,
 * whereas Replace writes everything anew and adopts the new state only after the rewrite has
 * succeeded.
 */
#include "store/articles/article_index.h"

#include <algorithm>

#include "core/files/file_replacement.h"
#include "store/articles/overview_line.h"
#include "store/groups/group_props.h"

namespace nuvel {
namespace {

enum HeaderOffset { kFormatMark = 4, kRecordCount = 8, kPropsStream = 16, kStatesStream = 20 };
// Any other mark means the old format, where these bytes hold a value that Old hands on.
constexpr uint32_t kCurrentFormat = 0xFFFFFFFF;
constexpr int kRecordsPerTransfer = 2048;

// The header takes the place of record 0, so article 0 is in record 1.
int RecordOf(int index) { return index + 1; }

// The caller must have sized `words` for `n`. Bit 70 is bit 6 of word 1.
void AddBit(SetNX& words, int n) { words[static_cast<size_t>(n) / 64] |= uint64_t{1} << (n % 64); }

// A trailer is known by its first two bytes, which hold the size of the group's properties. Fewer
// bytes than that are no trailer.
bool StartsTrailer(std::string_view bytes) {
  return bytes.size() >= sizeof(uint16_t) && LoadLe<uint16_t>(bytes.data()) == GroupProps::kSize;
}

bool IsPlausible(const ArticleRec& record) {
  return record.lineLength >= OverviewLine::kMinLength &&
         record.lineLength <= OverviewLine::kMaxLength;
}

// Finds the regions that more than one record names. A sound index has none, and opening a large
// group must not wait for a sort: each region is marked in a bit map, and only those too far out
// for it are sorted.
class RegionTally {
 public:
  void Add(BlockNumber region) {
    if (region >= kMostMappedRegions) return farOut_.push_back(region);
    const size_t word = region / 64;
    // Region 1000 needs word 15, so an empty map grows to 16 words. Later growth at least doubles
    // it, which keeps rising regions from causing a resize for each new word.
    if (word >= seen_.size()) seen_.resize(std::max(word + 1, 2 * seen_.size()));
    const uint64_t bit = uint64_t{1} << (region % 64);
    if (seen_[word] & bit) repeated_.push_back(region);
    seen_[word] |= bit;
  }

  std::map<BlockNumber, int> Shared() {
    std::map<BlockNumber, int> shared;
    // A region is in `repeated_` once for each sighting after the first, so its count starts at 1:
    // three sightings leave two entries and give 3.
    for (const BlockNumber region : repeated_) ++shared.try_emplace(region, 1).first->second;
    std::ranges::sort(farOut_);
    for (auto run = farOut_.begin(); run != farOut_.end();) {
      const auto end = std::upper_bound(run, farOut_.end(), *run);
      // Regions out here were not checked on arrival, so a run of one is normal and left out. They
      // cannot clash with the mapped ones, which are all below the limit.
      if (end - run > 1) shared[*run] = static_cast<int>(end - run);
      run = end;
    }
    return shared;
  }

 private:
  // Of a data file of 8 GiB; the map then takes 2 MiB.
  static constexpr BlockNumber kMostMappedRegions = BlockNumber{1} << 24;

  std::vector<uint64_t> seen_;
  std::vector<BlockNumber> repeated_;
  std::vector<BlockNumber> farOut_;
};

}  // namespace

std::optional<ArticleIndexHeader::OldFormat> ArticleIndexHeader::Old() const {
  const auto mark = LoadLe<uint32_t>(&bytes_[kFormatMark]);
  if (mark == kCurrentFormat) return std::nullopt;
  return OldFormat{mark, LoadLe<uint32_t>(&bytes_[kPropsStream]),
                   LoadLe<uint32_t>(&bytes_[kStatesStream])};
}

int64_t ArticleIndexHeader::ArticleCount() const {
  // The stored count includes the header: 101 means 100 articles, and 0 gives -1, which callers
  // treat as out of range. Widening comes first so that the subtraction cannot overflow.
  return int64_t{LoadLe<int32_t>(&bytes_[kRecordCount])} - 1;
}

// The record count is left as it is, because MendFormatMark still has to test it.
void ArticleIndexHeader::MarkCurrent() {
  StoreLe<uint32_t>(&bytes_[kFormatMark], kCurrentFormat);
  StoreLe<uint32_t>(&bytes_[kPropsStream], 0);
  StoreLe<uint32_t>(&bytes_[kStatesStream], 0);
}

void ArticleIndexHeader::MakeCurrent(int articleCount) {
  MarkCurrent();
  StoreLe<int32_t>(&bytes_[kRecordCount], articleCount + 1);
}

void ArticleIndex::Reader::Load(int first) {
  // The last load is shorter: of 5000 articles, the one from 4096 on holds 904.
  const int count = std::min(index_.count_ - first, kRecordsPerTransfer);
  bytes_.resize(size_t{ArticleRec::kSize} * count);
  // What cannot be read now must not be written back as zeros.
  if (index_.file_->ReadN(RecordOf(first), bytes_.data(), count) < count)
    throw ReadError(index_.path_);
  first_ = first;
  end_ = first + count;
}

ArticleIndex::ArticleIndex(std::string path) : path_(std::move(path)) {
  const FileStatus status = FileSystem::Status(path_);
  // A missing file is an empty index, not a damaged one.
  if (status.kind != FileKind::Regular) return;
  damaged_ = status.size < ArticleRec::kSize;
  if (damaged_) return;
  file_.emplace(path_);
  file_->Read(0, header_.Bytes());
  const bool isOld = header_.Old() && HasOldShape();
  // The order matters: mending is tried only when the shape is not old, and it alters header_,
  // which TrueCount reads next.
  damaged_ = header_.Old() && !isOld && !MendFormatMark();
  if (!damaged_) {
    count_ = TrueCount();
    // A header without a record names nothing, and the bodies may all be there.
    damaged_ = count_ == 0 && !isOld && !LeadsToTrailer(0);
  }
  if (damaged_) {
    // The file on disk stays untouched; only this object becomes empty, so that no method reads
    // records that cannot be relied on.
    file_.reset();
    header_ = {};
    count_ = 0;
    return;
  }
  summary_ = Summarise();
}

// An old file has no trailer, so its records fill it exactly; and unlike a current file whose mark
// is damaged, its count does not lead to a trailer.
bool ArticleIndex::HasOldShape() const {
  if (file_->TrailerSize(file_->Count()) != 0) return false;
  const int64_t claimed = header_.ArticleCount();
  // With 11 records there are at most 10 articles. A claim of 10 or more points to the file's end
  // or past it, where no trailer can be; a claim of 9 points to record 10, whose first bytes are
  // then tested.
  if (claimed < 0 || claimed >= file_->Count() - 1) return true;
  return !StartsTrailer(file_->ReadRaw(RecordOf(static_cast<int>(claimed)), sizeof(uint16_t)));
}

// The records of a current index, whose mark alone was hit, lead to its trailer.
bool ArticleIndex::MendFormatMark() {
  // The mark must be set before TrueCount, which for an old header ignores the stored count and
  // takes every record.
  header_.MarkCurrent();
  return LeadsToTrailer(TrueCount());
}

bool ArticleIndex::LeadsToTrailer(int articleCount) const {
  return StartsTrailer(file_->ReadRaw(RecordOf(articleCount), sizeof(uint16_t)));
}

// Reads the count and trailer without passing over the records. It mends nothing: an old header, a
// count out of range or a trailer that is not where the count leads gives none. A `limit` below
// two bytes gives none as well.
std::optional<ArticleIndex::Tail> ArticleIndex::ReadTail(const std::string& path, size_t limit) {
  const FileArray<ArticleRec> file(path, OpenMode::Read);
  ArticleIndexHeader header;
  if (file.Read(0, header.Bytes()) == 0 || header.Old()) return std::nullopt;
  const int64_t count = header.ArticleCount();
  if (count < 0 || count > std::min(file.Count() - 1, kMaxArticles)) return std::nullopt;
  Tail tail{static_cast<int>(count), file.ReadRaw(RecordOf(static_cast<int>(count)), limit)};
  if (!StartsTrailer(tail.trailer)) return std::nullopt;
  return tail;
}

// The sets' bits are made directly: a large group would spend much of its opening in SetN::Add.
ArticleIndex::Summary ArticleIndex::Summarise() const {
  // Rounded up to whole words: 65 articles take two.
  SetNX threadStarts((static_cast<size_t>(count_) + 63) / 64);
  SetNX settled(threadStarts.size());
  RegionTally regions;
  Reader reader(*this);
  for (int index = 0; index < count_; ++index) {
    const ArticleRec record = reader.Get(index);
    // Article 0 starts a thread whatever its flag says, so the walk back in ThreadOf always ends.
    if (index == 0 || record.firstInThread) AddBit(threadStarts, index);
    if (!record.NeedsBody()) AddBit(settled, index);
    regions.Add(record.region);
  }
  return {SetN::OfWords(std::move(threadStarts)), SetN::OfWords(std::move(settled)),
          regions.Shared()};
}

// When the header's count does not lead to the trailer, one of the two is damaged, and the records
// speak for themselves.
int ArticleIndex::TrueCount() const {
  const int most = std::clamp(file_->Count() - 1, 0, kMaxArticles);
  if (header_.Old()) return most;
  const int64_t claimed = header_.ArticleCount();
  // A claim that the file cannot hold starts the count from 0. One that fits but has no trailer
  // behind it is a lower bound, and the loop below goes on from there to the first implausible
  // record.
  int count = claimed >= 0 && claimed <= most ? static_cast<int>(claimed) : 0;
  if (count == claimed && TrailerFollows(count)) return count;
  while (count < most && IsPlausible(file_->Get(RecordOf(count)))) ++count;
  return count;
}

bool ArticleIndex::TrailerFollows(int articleCount) const {
  const std::string start = file_->ReadRaw(RecordOf(articleCount), sizeof(uint16_t));
  // A file that ends right after its records passes here, although LeadsToTrailer insists on a
  // trailer.
  return start.size() < sizeof(uint16_t) || StartsTrailer(start);
}

// Only adds, so it must start from an empty summary.
void ArticleIndex::Summary::Note(int index, const ArticleRec& record) {
  if (index == 0 || record.firstInThread) threadStarts.Add(index);
  if (!record.NeedsBody()) settled.Add(index);
}

// The others keep the region.
void ArticleIndex::Summary::Leave(BlockNumber region) {
  const auto namers = sharedRegions.find(region);
  // Of three namers two remain and the region is still shared; when the next one leaves, a single
  // owner is left and the entry goes.
  if (namers != sharedRegions.end() && --namers->second < 2) sharedRegions.erase(namers);
}

std::string ArticleIndex::Trailer(size_t limit) const {
  return file_ ? file_->ReadRaw(RecordOf(count_), limit) : std::string();
}

ArticleRec ArticleIndex::Get(int index) const {
  return IsValid(index) ? file_->Get(RecordOf(index)) : ArticleRec();
}

// `first` must not exceed `end`, nor `end` the count. The Reader fetches the records in batches
// rather than one by one.
std::vector<ArticleRec> ArticleIndex::GetRange(int first, int end) const {
  std::vector<ArticleRec> records;
  records.reserve(end - first);
  Reader reader(*this);
  for (int index = first; index < end; ++index) records.push_back(reader.Get(index));
  return records;
}

ThreadSpan ArticleIndex::ThreadOf(int index) const {
  int first = index;
  while (!IsFirstInThread(first)) --first;
  // If threads start at 0, 4 and 9, article 6 gives a first of 4 and a length of 5.
  return {ThreadEnd(index) - first, first};
}

int ArticleIndex::ThreadEnd(int index) const {
  const int next = summary_.threadStarts.NextMember(index + 1);
  // No start follows the last thread, so it runs to the end of the index.
  return next < 0 ? count_ : next;
}

void ArticleIndex::Put(int index, const ArticleRec& record) {
  // The old region must be read before the record is overwritten. When no region is shared there
  // is nothing to update, and the extra read is spared.
  const BlockNumber old = summary_.sharedRegions.empty() ? record.region : Get(index).region;
  file_->Put(RecordOf(index), record);
  // The summary follows only after the write, so a failed one leaves it true to the file. Thread
  // starts are not updated: a record put here must keep its firstInThread.
  summary_.settled.Put(index, !record.NeedsBody());
  if (old != record.region) summary_.Leave(old);
}

// Whether an article is the last of its thread depends on the next one, so `source` is read one
// record ahead, once for each index in rising order.
void ArticleIndex::WriteRecords(FileReplacement& file, int count, const RecordSource& source,
                                Summary& summary) {
  std::string bytes;
  RegionTally regions;
  ArticleRec next = count > 0 ? source(0) : ArticleRec();
  for (int index = 0; index < count;) {
    bytes.assign(size_t{ArticleRec::kSize} * std::min(count - index, kRecordsPerTransfer), '\0');
    for (size_t at = 0; at < bytes.size(); at += ArticleRec::kSize) {
      ArticleRec record = next;
      summary.Note(index, record);
      regions.Add(record.region);
      if (++index < count) next = source(index);
      // `index` has already moved on, so it equals `count` for the final record. First flags of 1,
      // 0, 1 give last flags of 0, 1, 1, whatever `source` had set.
      record.lastInThread = index == count || next.firstInThread;
      record.Encode(&bytes[at]);
    }
    file.Append(bytes);
  }
  summary.sharedRegions = regions.Shared();
}

void ArticleIndex::Replace(int count, const RecordSource& source, std::string_view trailer,
                           const std::function<void()>& beforeCommit) {
  // Starts from a copy, so header bytes that MakeCurrent does not set carry over.
  ArticleIndexHeader header = header_;
  header.MakeCurrent(count);
  Summary summary;
  if (!file_) file_.emplace(path_);
  file_->Rewrite([&](FileReplacement& file) {
    file.Append({header.Bytes(), ArticleRec::kSize});
    WriteRecords(file, count, source, summary);
    file.Append(trailer);
    file.StartWriting();
    if (beforeCommit) beforeCommit();
  });
  // Until here the members describe the old index, so `source` can still read it during the
  // rewrite, and an exception leaves them unchanged.
  header_ = header;
  count_ = count;
  summary_ = std::move(summary);
  damaged_ = false;
}

void ArticleIndex::Remove() {
  RemoveFile(path_);
  Forget();
}

void ArticleIndex::SetAside(const std::string& name) {
  file_.reset();
  RenameFile(path_, name);
  Forget();
}

// path_ stays, so a later Replace can create a new file there.
void ArticleIndex::Forget() {
  file_.reset();
  header_ = {};
  count_ = 0;
  summary_ = {};
  damaged_ = false;
}

}  // namespace nuvel
