#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/set_n.h"
#include "core/files/file_array.h"
#include "store/articles/article_item.h"
#include "store/articles/article_rec.h"

namespace nuvel {

// The most that the stored form of a set can number.
inline constexpr int kMaxArticles = SetN::kStoredLimit;

// The first record of an index file.
class ArticleIndexHeader {
 public:
  // What a file of the old format, which has no trailer, keeps here.
  struct OldFormat {
    uint32_t highestNumber;
    BlockNumber propsStream;
    BlockNumber statesStream;
  };

  ArticleIndexHeader() { MakeCurrent(0); }

  char* Bytes() { return bytes_.data(); }
  std::optional<OldFormat> Old() const;
  int64_t ArticleCount() const;
  // Keeps the count.
  void MarkCurrent();
  void MakeCurrent(int articleCount);

 private:
  std::array<char, ArticleRec::kSize> bytes_ = {};
};

// A group's index file: the header, the articles' records in thread order, and a trailer. The
// records stay in the file; only what the questions about many articles need is kept in memory.
class ArticleIndex {
 public:
  // Is asked for the records of a new index, once each and in order. Their lastInThread does not
  // count.
  using RecordSource = std::function<ArticleRec(int index)>;

  // The quick way to many records, in ascending order.
  class Reader {
   public:
    explicit Reader(const ArticleIndex& index) : index_(index) {}

    // The index must be valid. Raises XError when the file fails.
    ArticleRec Get(int index) {
      if (index < first_ || index >= end_) Load(index);
      return ArticleRec::Decode(&bytes_[static_cast<size_t>(index - first_) * ArticleRec::kSize]);
    }

   private:
    void Load(int first);

    const ArticleIndex& index_;
    std::string bytes_;
    int first_ = 0;
    int end_ = 0;
  };

  // The article count and the trailer of a sound index of the current format, read without its
  // records; none for any other file.
  struct Tail {
    int count;
    std::string trailer;
  };
  static std::optional<Tail> ReadTail(const std::string& path, size_t limit);

  // A missing file is empty, and is made by the first Replace. One whose format mark alone is
  // garbled, with whole records up to the trailer, is read as a current one. A damaged one, shorter
  // than its header, a header alone, or with a garbled mark and records that do not lead to the
  // trailer, shows no articles and is left as it is until it is set aside or removed: a Replace
  // would write over it. A header that is there but cannot be read raises XError.
  explicit ArticleIndex(std::string path);

  const std::string& Path() const { return path_; }
  std::optional<ArticleIndexHeader::OldFormat> OldFormat() const { return header_.Old(); }
  bool IsDamaged() const { return damaged_; }
  std::string Trailer(size_t limit) const;

  int Count() const { return count_; }
  bool IsValid(int index) const { return index >= 0 && index < count_; }
  // All zero for an index that is not valid.
  ArticleRec Get(int index) const;
  std::vector<ArticleRec> GetRange(int first, int end) const;
  std::vector<ArticleRec> GetAll() const { return GetRange(0, count_); }

  // The index must be valid.
  bool IsFirstInThread(int index) const { return summary_.threadStarts.Contains(index); }
  bool IsLastInThread(int index) const { return index + 1 == count_ || IsFirstInThread(index + 1); }
  ThreadSpan ThreadOf(int index) const;
  // The index behind the last article of the thread.
  int ThreadEnd(int index) const;
  // `visit(first, end)` for each thread, in order.
  template <typename Visit>
  void ForEachThread(Visit visit) const;
  // The articles for which ArticleRec::NeedsBody is false.
  const SetN& Settled() const { return summary_.settled; }
  // The regions that more than one record names, with the number of records that name each. Only a
  // damaged index has any.
  const std::map<BlockNumber, int>& SharedRegions() const { return summary_.sharedRegions; }
  bool IsShared(BlockNumber region) const { return summary_.sharedRegions.contains(region); }

  // One write, which a kill cannot tear. The record must keep its place in its thread.
  void Put(int index, const ArticleRec& record);
  // Happens entirely, or raises and changes nothing. `beforeCommit` runs once the new content is
  // written, while the disk takes it, and before it takes the place of the old.
  void Replace(int count, const RecordSource& source, std::string_view trailer,
               const std::function<void()>& beforeCommit = {});
  void Remove();
  // Renames the file, which then counts as missing.
  void SetAside(const std::string& name);

 private:
  struct Summary {
    void Note(int index, const ArticleRec& record);
    void Leave(BlockNumber region);

    SetN threadStarts;
    SetN settled;
    std::map<BlockNumber, int> sharedRegions;
  };

  bool HasOldShape() const;
  bool MendFormatMark();
  bool LeadsToTrailer(int articleCount) const;
  void Forget();
  int TrueCount() const;
  Summary Summarise() const;
  bool TrailerFollows(int articleCount) const;
  static void WriteRecords(FileReplacement& file, int count, const RecordSource& source,
                           Summary& summary);

  std::string path_;
  std::optional<FileArray<ArticleRec>> file_;
  ArticleIndexHeader header_;
  int count_ = 0;
  Summary summary_;
  bool damaged_ = false;
};

template <typename Visit>
void ArticleIndex::ForEachThread(Visit visit) const {
  int first = 0;
  summary_.threadStarts.ForEachMember([&](int start) {
    if (start <= first || start >= count_) return;
    visit(first, start);
    first = start;
  });
  if (first < count_) visit(first, count_);
}

}  // namespace nuvel
