#include "store/articles/article_index.h"

#include <algorithm>

#include "store/articles/overview_line.h"
#include "store/groups/group_props.h"

namespace nuvel {
namespace {

enum HeaderOffset { kFormatMark = 4, kRecordCount = 8, kPropsStream = 16, kStatesStream = 20 };
constexpr uint32_t kCurrentFormat = 0xFFFFFFFF;
constexpr int kRecordsPerRead = 2048;

int RecordOf(int index) { return index + 1; }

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

template <typename Visit>
void ArticleIndex::ForEachRecord(int first, int end, Visit visit) const {
  std::vector<char> bytes(size_t{ArticleRec::kSize} * std::min(end - first, kRecordsPerRead));
  for (int index = first; index < end;) {
    const int stop = std::min(end, index + kRecordsPerRead);
    const int read = file_->ReadRange(RecordOf(index), RecordOf(stop), bytes.data());
    // What cannot be read now must not be written back as zeros.
    if (read < stop - index) throw WriteError(path_);
    for (const char* at = bytes.data(); index < stop; at += ArticleRec::kSize) {
      visit(index++, ArticleRec::Decode(at));
    }
  }
}

ArticleIndex::ArticleIndex(std::string path) : path_(std::move(path)) {
  const FileStatus status = FileSystem::Status(path_);
  if (status.kind != FileKind::Regular || status.size < ArticleRec::kSize) return;
  file_.emplace(path_);
  file_->Read(0, header_.Bytes());
  count_ = TrueCount();
  ForEachRecord(0, count_,
                [this](int index, const ArticleRec& record) { summary_.Note(index, record); });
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
  ForEachRecord(first, end, [&](int, const ArticleRec& record) { records.push_back(record); });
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

void ArticleIndex::Replace(const std::vector<ArticleRec>& records, std::string_view trailer) {
  const int count = static_cast<int>(records.size());
  ArticleIndexHeader header = header_;
  header.MakeCurrent(count);
  Summary summary;
  std::string bytes(size_t{ArticleRec::kSize} * RecordOf(count), '\0');
  std::copy_n(header.Bytes(), ArticleRec::kSize, bytes.data());
  for (int index = 0; index < count; ++index) {
    records[index].Encode(&bytes[size_t{ArticleRec::kSize} * RecordOf(index)]);
    summary.Note(index, records[index]);
  }

  if (!file_) file_.emplace(path_);
  file_->WriteAndTruncate(0, bytes.data(), RecordOf(count), trailer);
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
