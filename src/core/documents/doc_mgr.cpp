/*
 * Keeps the open documents, each with its key, and the factories that make them. A view's Open
 * attaches it to the document of its key, made on demand; Close detaches it and drops the document
 * with its last view.
 */
#include "core/documents/doc_mgr.h"

#include <algorithm>

#include "core/base/format.h"
#include "core/base/xerror.h"
#include "platform/system/desktop.h"

namespace nuvel {
namespace {

constexpr uint32_t kNoSuchDocument = 0x100A0001;

void TraceBogus(const DocId& id) {
  DiagnosticTrace(
      "docmgr",
      FormatString("bogus DocId type=%d name0=%ld name1=%ld name2=%ld arg0=%ld arg1=%ld arg2=%ld",
                   int{id.kind}, id.name0, id.name1, id.name2, id.arg0, id.arg1, id.arg2));
}

}  // namespace

bool DocMgr::Register(std::unique_ptr<DocIndexEntry> factory) {
  // A refused factory is destroyed on return.
  if (FactoryOf(factory->Kind())) return false;
  factories_.push_back(std::move(factory));
  return true;
}

Document& DocMgr::Open(View& view, const DocId& id) {
  // Keys compare without their args, so a later view with other args shares the document made with
  // the first view's.
  Document* const found = Find(id);
  Document& document = found ? *found : Create(id);
  document.AddView(view);
  return document;
}

void DocMgr::Close(View& view, const DocId& id) {
  // Re-keying can leave two documents under one key, so the view's own is the one that counts.
  const auto entry = std::find_if(open_.begin(), open_.end(), [&](const OpenDoc& open) {
    return view.GetDocument() ? open.document.get() == view.GetDocument() : open.id == id;
  });
  if (entry == open_.end()) return TraceBogus(id);
  if (!entry->document->RemoveView(view)) return;
  // Its destructor closes its own views, so the entry must be gone before it runs.
  const std::shared_ptr<Document> last = std::move(entry->document);
  open_.erase(entry);
}

void DocMgr::CloseDocument(const DocId& id) {
  // This only tells the document to close. Its entry stays in open_ until the last view detaches.
  if (Document* const document = Find(id)) document->Close();
}

void DocMgr::ReKey(Document& document, const DocId& /*oldId*/, const DocId& newId) {
  for (OpenDoc& open : open_) {
    // Matched by address, since another document may have the same key.
    if (open.document.get() == &document) open.id = newId;
  }
}

Document* DocMgr::Find(const DocId& id) const {
  for (const OpenDoc& open : open_) {
    // Among documents under one key, the one opened first wins.
    if (open.id == id) return open.document.get();
  }
  return nullptr;
}

DocIndexEntry* DocMgr::FactoryOf(DocKind kind) const {
  for (const auto& factory : factories_) {
    if (factory->Kind() == kind) return factory.get();
  }
  return nullptr;
}

Document& DocMgr::Create(const DocId& id) {
  DocIndexEntry* const factory = FactoryOf(id.kind);
  std::shared_ptr<Document> document = factory ? factory->Create(*this, id) : nullptr;
  // Covers both a kind without a factory and a factory that answers null. Nothing has been added
  // to open_ yet.
  if (!document) throw XError(kNoSuchDocument, kInternalError);
  // Document::ReKey reaches the manager through this.
  document->owner_ = this;
  open_.push_back({id, document});
  return *document;
}

}  // namespace nuvel
