#include "online/attachments/retrieve_files_info.h"

#include "core/documents/list_mapper.h"

namespace nuvel {

SetN FileSections::AsSet() const {
  SetN set;
  for (const int article : articles) {
    if (article != ListMapper::kGone) set.Add(article);
  }
  return set;
}

SetN RetrieveFilesInfo::Articles() const {
  SetN set;
  for (const FileSections& file : files_) set |= file.AsSet();
  return set;
}

void RetrieveFilesInfo::Update(ListUpdateHint hint, int /*detail*/, const UpdateArg& argument) {
  if (hint != ListUpdateHint::Reindexed) return;
  for (FileSections& file : files_) {
    for (int& article : file.articles) article = argument.mapper->Map(article);
    file.namingArticle = argument.mapper->Map(file.namingArticle);
  }
}

}  // namespace nuvel
