#pragma once

namespace nuvel {

class DocMgr;
class GroupPropsEditor;
class OnlineWork;

// Registers the factories of the group file, the cabinets and the article lists. `online` and
// `editor` must outlive those documents.
void RegisterStoreDocuments(DocMgr& docMgr, OnlineWork& online, GroupPropsEditor& editor);

}  // namespace nuvel
