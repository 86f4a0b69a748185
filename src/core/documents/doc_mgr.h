#pragma once

#include <memory>
#include <vector>

#include "core/documents/document.h"

namespace nuvel {

// The factory of one kind of document. What a document needs of higher folders is handed to its
// factory.
class DocIndexEntry {
 public:
  explicit DocIndexEntry(DocKind kind) : kind_(kind) {}
  virtual ~DocIndexEntry() = default;

  DocKind Kind() const { return kind_; }
  // Null when the key names no document.
  virtual std::unique_ptr<Document> Create(DocMgr& docMgr, const DocId& id) = 0;

 private:
  DocKind kind_;
};

// Finds the open document of a key, or has it made. It must outlive every view.
class DocMgr {
 public:
  // False when the kind has a factory already.
  bool Register(std::unique_ptr<DocIndexEntry> factory);
  // Raises XError when there is no such document.
  Document& Open(View& view, const DocId& id);
  void Close(View& view, const DocId& id);
  void CloseDocument(const DocId& id);
  void ReKey(Document& document, const DocId& oldId, const DocId& newId);
  bool IsOpen(const DocId& id) const { return Find(id) != nullptr; }

 private:
  struct OpenDoc {
    DocId id;
    std::shared_ptr<Document> document;
  };

  Document* Find(const DocId& id) const;
  DocIndexEntry* FactoryOf(DocKind kind) const;
  Document& Create(const DocId& id);

  std::vector<std::unique_ptr<DocIndexEntry>> factories_;
  std::vector<OpenDoc> open_;
};

}  // namespace nuvel
