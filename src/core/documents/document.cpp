/*
 * Connects views with the documents they share. SetDocId opens through DocMgr, which attaches the
 * view; updates and closing then reach the views through ForEachView.
 */
#include "core/documents/document.h"

#include <algorithm>

#include "core/documents/doc_mgr.h"

namespace nuvel {

// A view's call may attach and detach any view, also the last one.
template <typename Call>
void Document::ForEachView(Call call) {
  // Holds the document until the walk ends, even if a call detaches the last view.
  const std::shared_ptr<Document> stayAlive = weak_from_this().lock();
  // Views attached during the walk are left out: with serials 0 to 2, `end` is 3, and a newcomer
  // gets 3.
  const uint64_t end = nextSerial_;
  for (uint64_t serial = 0;;) {
    // Searched afresh by serial, as the last call may have changed views_ and invalidated its
    // iterators.
    const auto next = std::find_if(views_.begin(), views_.end(),
                                   [&](const Attachment& a) { return a.serial >= serial; });
    if (next == views_.end() || next->serial >= end) return;
    serial = next->serial + 1;
    call(*next->view);
  }
}

void Document::AddView(View& view) { views_.push_back({&view, nextSerial_++}); }

bool Document::RemoveView(View& view) {
  const auto attachment = std::find_if(views_.begin(), views_.end(),
                                       [&](const Attachment& a) { return a.view == &view; });
  if (attachment != views_.end()) views_.erase(attachment);
  return views_.empty();
}

void Document::UpdateViews(ListUpdateHint hint, int detail, const UpdateArg& argument) {
  ForEachView([&](View& view) { view.Update(hint, detail, argument); });
}

void Document::ReKey(const DocId& oldId, const DocId& newId) {
  if (owner_) owner_->ReKey(*this, oldId, newId);
  // Written directly, because SetDocId would open a document under the new key.
  for (const Attachment& attachment : views_) attachment.view->id_ = newId;
}

void Document::Close() {
  closed_ = true;
  ForEachView([](View& view) { view.DocClosing(); });
}

View::View(DocMgr& docMgr, const DocId& id) : docMgr_(docMgr) { SetDocId(id); }

View::~View() {
  if (document_) docMgr_.Close(*this, id_);
}

Document& View::SetDocId(const DocId& id) {
  if (document_ && id == id_) return *document_;
  const DocId newId = id;  // `id` may live in the document that is about to go.
  Document& next = docMgr_.Open(*this, newId);
  // document_ must still point to the old document, since DocMgr::Close finds the entry by it. If
  // Open raises, the view keeps what it had.
  if (document_) docMgr_.Close(*this, id_);
  id_ = newId;
  document_ = &next;
  return next;
}

}  // namespace nuvel
