#include "store/articles/article_index.h"

#include <algorithm>

#include "core/files/file_replacement.h"
#include "store/articles/overview_line.h"
#include "store/groups/group_props.h"

namespace nuvel {
namespace {

enum HeaderOffset { kFormatMark = 4, kRecordCount = 8, kPropsStream = 16, kStatesStream = 20 };
constexpr uint32_t kCurrentFormat = 0xFFFFFFFF;
constexpr int kRecordsPerTransfer = 2048;

int RecordOf(int index) { return index + 1; }

void AddBit(SetNX& words, int n) { words[static_cast<size_t>(n) / 64] |= uint64_t{1} << (n % 64); }

bool IsPlausible(const ArticleRec& record) {
  return record.lineLength >= OverviewLine::kMinLength &&
         record.lineLength <= OverviewLine::kMaxLength;
}

}  // namespace

std::optional<ArticleIndexHeader::OldFormat> ArticleIndexHeader::Old() const {
  const auto mark = LoadLe<uint32_t>(&bytes_[kFormatMark]);
  if (mark == kCurrentFormat) return std::nullopt;
  return OldFormat{mark, LoadLe<uint32_t>(&bytes_[kPropsStream]),
                   LoadLe<uint32_t>(&bytes_[kStatesStream])};
}

int64_t ArticleIndexHeader::ArticleCount() const {
  return int64_t{LoadLe<int32_t>(&bytes_[kRecordCount])} - 1;
}

void ArticleIndexHeader::MakeCurrent(int articleCount) {
  StoreLe<uint32_t>(&bytes_[kFormatMark], kCurrentFormat);
  StoreLe<int32_t>(&bytes_[kRecordCount], articleCount + 1);
  StoreLe<uint32_t>(&bytes_[kPropsStream], 0);
  StoreLe<uint32_t>(&bytes_[kStatesStream], 0);
}

void ArticleIndex::Reader::Load(int first) {
  const int count = std::min(index_.count_ - first, kRecordsPerTransfer);
  bytes_.resize(size_t{ArticleRec::kSize} * count);
  // What cannot be read now must not be written back as zeros.
  if (index_.file_->ReadN(RecordOf(first), bytes_.data(), count) < count)
    throw WriteError(index_.path_);
  first_ = first;
  end_ = first + count;
}

ArticleIndex::ArticleIndex(std::string path) : path_(std::move(path)) {
  const FileStatus status = FileSystem::Status(path_);
  if (status.kind != FileKind::Regular || status.size < ArticleRec::kSize) return;
  file_.emplace(path_);
  file_->Read(0, header_.Bytes());
  count_ = TrueCount();
  summary_ = Summarise();
}

// The sets' bits are made directly: a large group would spend much of its opening in SetN::Add.
ArticleIndex::Summary ArticleIndex::Summarise() const {
  SetNX threadStarts((static_cast<size_t>(count_) + 63) / 64);
  SetNX settled(threadStarts.size());
  Reader reader(*this);
  for (int index = 0; index < count_; ++index) {
    const ArticleRec record = reader.Get(index);
    if (index == 0 || record.firstInThread) AddBit(threadStarts, index);
    if (!record.NeedsBody()) AddBit(settled, index);
  }
  return {SetN::OfWords(std::move(threadStarts)), SetN::OfWords(std::move(settled))};
}

// When the header's count does not lead to the trailer, one of the two is damaged, and the records
// speak for themselves.
int ArticleIndex::TrueCount() const {
  const int most = std::clamp(file_->Count() - 1, 0, kMaxArticles);
  if (header_.Old()) return most;
  const int64_t claimed = header_.ArticleCount();
  int count = claimed >= 0 && claimed <= most ? static_cast<int>(claimed) : 0;
  if (count == claimed && TrailerFollows(count)) return count;
  while (count < most && IsPlausible(file_->Get(RecordOf(count)))) ++count;
  return count;
}

bool ArticleIndex::TrailerFollows(int articleCount) const {
  const std::string start = file_->ReadRaw(RecordOf(articleCount), sizeof(uint16_t));
  return start.size() < sizeof(uint16_t) || LoadLe<uint16_t>(start.data()) == GroupProps::kSize;
}

void ArticleIndex::Summary::Note(int index, const ArticleRec& record) {
  if (index == 0 || record.firstInThread) threadStarts.Add(index);
  if (!record.NeedsBody()) settled.Add(index);
}

std::string ArticleIndex::Trailer(size_t limit) const {
  return file_ ? file_->ReadRaw(RecordOf(count_), limit) : std::string();
}

ArticleRec ArticleIndex::Get(int index) const {
  return IsValid(index) ? file_->Get(RecordOf(index)) : ArticleRec();
}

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
  return {ThreadEnd(index) - first, first};
}

int ArticleIndex::ThreadEnd(int index) const {
  const int next = summary_.threadStarts.NextMember(index + 1);
  return next < 0 ? count_ : next;
}

void ArticleIndex::Put(int index, const ArticleRec& record) {
  file_->Put(RecordOf(index), record);
  summary_.settled.Put(index, !record.NeedsBody());
}

void ArticleIndex::WriteRecords(FileReplacement& file, int count, const RecordSource& source,
                                Summary& summary) {
  std::string bytes;
  ArticleRec next = count > 0 ? source(0) : ArticleRec();
  for (int index = 0; index < count;) {
    bytes.assign(size_t{ArticleRec::kSize} * std::min(count - index, kRecordsPerTransfer), '\0');
    for (size_t at = 0; at < bytes.size(); at += ArticleRec::kSize) {
      ArticleRec record = next;
      summary.Note(index, record);
      if (++index < count) next = source(index);
      record.lastInThread = index == count || next.firstInThread;
      record.Encode(&bytes[at]);
    }
    file.Append(bytes);
  }
}

void ArticleIndex::Replace(int count, const RecordSource& source, std::string_view trailer,
                           const std::function<void()>& beforeCommit) {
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
  header_ = header;
  count_ = count;
  summary_ = std::move(summary);
}

void ArticleIndex::Remove() {
  RemoveFile(path_);
  file_.reset();
  header_ = {};
  count_ = 0;
  summary_ = {};
}

}  // namespace nuvel
