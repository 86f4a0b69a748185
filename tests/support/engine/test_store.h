#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/documents/doc_mgr.h"
#include "store/store_services.h"
#include "support/engine/workspace.h"

namespace nuvel {

// Notes what the store asks for, and does nothing.
class RecordingOnlineWork : public OnlineWork {
 public:
  struct HeaderRequest {
    HeaderFetchMode mode;
    SetN groups;
  };
  struct BodyRequest {
    DocId list;
    SetN articles;
    bool priority;
  };

  bool GetNewHeaders(HeaderFetchMode mode, const SetN& groups) override {
    headerRequests.push_back({mode, groups});
    return accepts;
  }
  bool RetrieveBodies(const DocId& list, const SetN& articles, bool priority) override {
    bodyRequests.push_back({list, articles, priority});
    return accepts;
  }
  void SaveMarkedBinaries(ArticleList&, const SetN& articles) override {
    binaryRequests.push_back(articles);
  }
  SetN FindSavedAttachments(ArticleList&, const SetN& selection) override { return selection; }

  bool accepts = true;
  std::vector<HeaderRequest> headerRequests;
  std::vector<BodyRequest> bodyRequests;
  std::vector<SetN> binaryRequests;
};

// Stands in the place of the person at the properties dialog, who cancels unless `edit` is set.
class ScriptedPropsEditor : public GroupPropsEditor {
 public:
  bool EditGroupProps(GroupProps& props) override { return edit && edit(props); }

  std::function<bool(GroupProps&)> edit;
};

// Adds the groups that the list lacks, as a refresh would, but leaves "LastUpdate" alone.
void AddGroups(DocMgr& docMgr, const std::vector<std::string>& names, bool subscribed = false);
// The key of a listed group's article list.
DocId GroupListId(DocMgr& docMgr, std::string_view name);

// An empty news store in a fresh working directory. It holds no document open.
struct TestStore {
  TestStore();

  // Returns the key of the group's article list.
  DocId AddGroup(const std::string& name, bool subscribed = false);

  Workspace workspace;
  RecordingOnlineWork online;
  ScriptedPropsEditor editor;
  DocMgr docMgr;
};

}  // namespace nuvel
