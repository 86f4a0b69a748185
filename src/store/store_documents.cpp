/*
 * Gives the document manager one factory per kind of store document; the group file's gets the
 * properties editor, the other two the online work.
 */
#include "store/store_documents.h"

#include "store/articles/article_list.h"
#include "store/groups/cabinet.h"
#include "store/groups/group_file.h"

namespace nuvel {

void RegisterStoreDocuments(DocMgr& docMgr, OnlineWork& online, GroupPropsEditor& editor) {
  docMgr.Register(std::make_unique<GroupFileIndexEntry>(editor));
  docMgr.Register(std::make_unique<CabinetIndexEntry>(online));
  docMgr.Register(std::make_unique<ArticleListIndexEntry>(online));
}

}  // namespace nuvel
