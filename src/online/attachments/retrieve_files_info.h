#pragma once

#include <vector>

#include "core/base/set_n.h"
#include "store/articles/article_list_view.h"

namespace nuvel {

// The articles that make up one file, by index. One that has left the list is ListMapper::kGone.
struct FileSections {
  std::vector<int> articles;  // In the order of the sections; never empty.
  int namingArticle = -1;     // The one whose note says where the file was saved.

  SetN AsSet() const;
};

// Files to save or to launch. It keeps their list open, and follows its re-indexing.
class RetrieveFilesInfo : public ArticleListView {
 public:
  RetrieveFilesInfo(ArticleList& list, std::vector<FileSections> files)
      : ArticleListView(list.GetDocMgr(), list.GetDocId()), files_(std::move(files)) {}

  int FileCount() const { return static_cast<int>(files_.size()); }
  const FileSections& FileAt(int file) const { return files_[file]; }
  // Of all files.
  SetN Articles() const;

  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

 private:
  std::vector<FileSections> files_;
};

}  // namespace nuvel
