#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/base/set_n.h"
#include "core/files/stream_file.h"
#include "store/articles/article_rec.h"
#include "store/articles/overview_line.h"

namespace nuvel {

// A group's data file: one stream for each article. It is opened, and made, when first needed.
class ArticleData {
 public:
  using LineVisitor = std::function<void(int index, const OverviewLine& line)>;

  explicit ArticleData(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  BlkFile& Blocks() const;

  // As stored, with its CR LF; of a cut stream, what can be read; of a stream of another length
  // than the record's, nothing.
  std::string ReadLine(const ArticleRec& record) const;
  // Visits the lines of the wanted records, in the order that is quickest to read.
  void ForEachLine(const std::vector<ArticleRec>& records, const SetN& wanted,
                   const LineVisitor& visit) const;
  // Stands behind the line; null for a record without text. Of a stream of another length than the
  // record's, nothing is read, and the stream is not whole.
  std::unique_ptr<IStreamFile> OpenText(const ArticleRec& record) const;

  // Keeps every block that the records' streams run through from new streams, whatever the maps
  // say, and returns the indexes of the records whose stream meets another record's or begins
  // beyond the end of the file, in no order. Before anything is stored.
  std::vector<int> ClaimStreams(const std::vector<ArticleRec>& records);
  // The stream could not be followed whole when the streams were claimed. A cut file that grows
  // again reads as zeros where the blocks that it lost lay, and the chain then runs whole.
  bool WasBrokenWhenClaimed(const ArticleRec& record) const {
    return brokenWhenClaimed_.contains(record.region);
  }
  // The record with a new stream of its own that holds its line, as far as it can be read, and no
  // text. Its old stream stays as it is.
  ArticleRec WithLineAlone(ArticleRec record);

  // Nothing on disk may point at the stream any more.
  void Free(const ArticleRec& record);
  // Writes the maps after Free. Never raises: maps that call too much used harm no article, and the
  // next write tries again.
  void NoteFreed();
  void Sync();
  void Remove();
  // Renames the file, when there is one, and leaves it as it is; none takes its place until needed.
  void SetAside(const std::string& name);
  bool Exists() const;

 private:
  std::string path_;
  mutable std::unique_ptr<BlkFile> blocks_;
  // First blocks.
  std::unordered_set<BlockNumber> brokenWhenClaimed_;
};

}  // namespace nuvel
