#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/base/set_n.h"
#include "core/documents/doc_id.h"

namespace nuvel {

class DocMgr;
class ListMapper;
class View;

enum class ListUpdateHint {
  ItemChanged = 0,         // The argument has the index.
  Reindexed = 1,           // The argument has the mapper.
  Repaint = 2,             // The argument may have the items that changed.
  TaskStatusHint = 20510,  // The argument has the text.
};

// The argument of an update. What it points at lives only during the call.
struct UpdateArg {
  UpdateArg() = default;
  UpdateArg(int itemIndex) : index(itemIndex) {}
  UpdateArg(const ListMapper& oldToNew) : mapper(&oldToNew) {}
  UpdateArg(std::string_view statusText) : text(statusText) {}
  UpdateArg(const SetN& changed) : items(&changed) {}

  // Whether an ItemChanged or Repaint hint is about that item.
  bool Concerns(int item) const { return items ? items->Contains(item) : index == item; }

  int index = 0;
  const SetN* items = nullptr;
  const ListMapper* mapper = nullptr;
  std::string_view text;
};

// Shared data. It is made by the first view of its key and deleted with the last.
class Document : public std::enable_shared_from_this<Document> {
 public:
  virtual ~Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  void AddView(View& view);
  // True when no view is left.
  bool RemoveView(View& view);
  // Tells the views in the order of attaching, except those that detach before their turn.
  void UpdateViews(ListUpdateHint hint, int detail = 0, const UpdateArg& argument = {});
  void ReKey(const DocId& oldId, const DocId& newId);
  virtual void Close();
  bool IsClosed() const { return closed_; }

 protected:
  Document() = default;

 private:
  friend class DocMgr;
  template <typename Call>
  void ForEachView(Call call);

  struct Attachment {
    View* view;
    uint64_t serial;
  };
  std::vector<Attachment> views_;
  uint64_t nextSerial_ = 0;
  DocMgr* owner_ = nullptr;
  bool closed_ = false;
};

// The only way to hold a document.
class View {
 public:
  explicit View(DocMgr& docMgr) : docMgr_(docMgr) {}
  View(DocMgr& docMgr, const DocId& id);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Opens the new document before it lets go of the old.
  Document& SetDocId(const DocId& id);
  const DocId& GetDocId() const { return id_; }
  Document* GetDocument() const { return document_; }
  DocMgr& GetDocMgr() const { return docMgr_; }

  virtual void Update(ListUpdateHint /*hint*/, int /*detail*/, const UpdateArg& /*argument*/) {}
  virtual void DocClosing() {}

 private:
  friend class Document;

  DocMgr& docMgr_;
  DocId id_;
  Document* document_ = nullptr;
};

}  // namespace nuvel
