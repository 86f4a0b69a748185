#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/documents/doc_mgr.h"
#include "store/groups/cabinet_item.h"
#include "store/store_services.h"

namespace nuvel {

// The numbers of CabinetDocId.
enum CabinetNumber { kAllGroupsCabinet, kSubscribedCabinet, kNewGroupsCabinet, kCabinetCount };

// A selection of the group list, presented as a list of its own with its own indexes.
class Cabinet : public Document {
 public:
  const std::string& Title() const { return title_; }

  virtual int Count() const = 0;
  virtual CabinetItem GetItem(int index) const = 0;
  // The key of the group's article list.
  virtual DocId ItemDocId(int index) const = 0;
  // The first group at or after `start` whose name contains the text, in any case.
  virtual std::optional<int> FindGroup(std::string_view text, int start) = 0;
  virtual std::optional<int> FindNextUnread(int start) = 0;

  virtual void Subscribe(const SetN& groups, bool on) = 0;
  virtual void DeleteGroups(const SetN& groups) = 0;
  virtual void GetNewHeaders(HeaderFetchMode mode, const SetN& groups) = 0;
  // Null stands for every group of the group list, whether or not it is in this cabinet.
  virtual void MarkGroupsRead(const SetN* groups, bool read) = 0;
  virtual void EditProperties(const SetN& groups) = 0;

  // What an article list reports. These take indexes of the group file, and ignore one that is out
  // of range.
  virtual void SetUnreadCount(int fileIndex, int count) = 0;
  virtual void SetHasMarked(int fileIndex, bool on) = 0;
  virtual uint32_t GetHighestNumber(int fileIndex) const = 0;
  virtual void SetHighestNumber(int fileIndex, uint32_t number) = 0;

 protected:
  explicit Cabinet(std::string title) : title_(std::move(title)) {}

 private:
  std::string title_;
};

class CabinetIndexEntry : public DocIndexEntry {
 public:
  explicit CabinetIndexEntry(OnlineWork& online) : DocIndexEntry(DOC_CABINET), online_(online) {}

  std::unique_ptr<Document> Create(DocMgr& docMgr, const DocId& id) override;

 private:
  OnlineWork& online_;
};

}  // namespace nuvel
