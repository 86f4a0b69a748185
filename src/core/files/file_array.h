#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file.h"

namespace nuvel {

class FileReplacement;

// A file of fixed-size records, with optional bytes behind them: the trailer.
class FileArrayBase {
 public:
  FileArrayBase(int recordSize, const std::string& path, OpenMode mode = OpenMode::Update,
                int permissions = kSharedFile);

  // The file's length in records. Whoever keeps a trailer keeps the true count too.
  int Count() const;

  // Records that the file lacks read as zeros. Each returns how many records were really there,
  // and raises ReadError when one that the file has cannot be read.
  int Read(int index, char* record) const { return ReadN(index, record, 1); }
  int ReadN(int index, char* records, int n) const;
  int ReadRange(int first, int end, char* records) const;
  int ReadFrom(int index, char* records) const { return ReadRange(index, Count(), records); }

  // In place. A write that fails leaves no partial record at the end of the file.
  void Write(int index, const char* record) { WriteN(index, record, 1); }
  void WriteN(int index, const char* records, int n);
  void Sync() { file_.Sync(); }

  // These replace the whole file, so each either happens entirely or raises and changes nothing.
  void WriteAndTruncate(int index, const char* records, int n, std::string_view trailer = {});
  void Rewrite(const std::function<void(FileReplacement& content)>& fill);
  void Insert(int index, const char* record);
  void Delete(int index);
  void WriteTrailer(int recordCount, std::string_view trailer);

  int64_t TrailerSize(int recordCount) const;
  // The trailer, or its first `limit` bytes. Raises ReadError when they cannot be read.
  std::string ReadRaw(int recordCount, size_t limit) const;

 private:
  int64_t Seek(int index) const { return int64_t{index} * recordSize_; }
  // The file becomes its bytes before `keepUpTo`, the pieces, and its bytes from `resumeAt` on.
  void Splice(int64_t keepUpTo, std::initializer_list<std::string_view> pieces, int64_t resumeAt);

  int recordSize_;
  std::string path_;
  File file_;
};

// A Record has `static constexpr int kSize`, `static Record Decode(const char*)` and
// `void Encode(char*) const`.
template <typename Record>
class FileArray : public FileArrayBase {
 public:
  struct Place {
    bool found;
    int index;  // Of the equal record, or where the key would be inserted.
  };

  explicit FileArray(const std::string& path, OpenMode mode = OpenMode::Update,
                     int permissions = kSharedFile)
      : FileArrayBase(Record::kSize, path, mode, permissions) {}

  Record Get(int index) const {
    char bytes[Record::kSize];
    Read(index, bytes);
    return Record::Decode(bytes);
  }

  // Those of the records [first, end) that the file has.
  // Read a piece at a time, so that a large file needs no second copy of itself in memory.
  std::vector<Record> GetRange(int first, int end) const {
    constexpr int kRecordsPerRead = 4096;
    const int last = end < Count() ? end : Count();
    std::vector<Record> records;
    records.reserve(last > first ? last - first : 0);
    for (int from = first; from < last; from += kRecordsPerRead) {
      const std::string bytes = RangeBytes(from, std::min(from + kRecordsPerRead, last));
      for (size_t at = 0; at < bytes.size(); at += Record::kSize) {
        records.push_back(Record::Decode(&bytes[at]));
      }
    }
    return records;
  }

  void Put(int index, const Record& record) {
    char bytes[Record::kSize] = {};
    record.Encode(bytes);
    Write(index, bytes);
  }

  // Binary search in a sorted file. `Compare(record)` orders a record against the key.
  template <typename Order>
  Place Find(Order Compare) const {
    int low = 0;
    for (int n = Count(); n > 0;) {
      const int half = n / 2;
      const int order = Compare(Get(low + half));
      if (order == 0) return {true, low + half};
      if (order < 0) low += half + 1;
      n = order < 0 ? n - half - 1 : half;
    }
    return {false, low};
  }

 private:
  std::string RangeBytes(int first, int end) const {
    const int last = end < Count() ? end : Count();
    std::string bytes(last > first ? size_t{Record::kSize} * (last - first) : 0, '\0');
    ReadRange(first, last, bytes.data());
    return bytes;
  }
};

}  // namespace nuvel
