#include "store/groups/group_ids.h"

#include <algorithm>
#include <charconv>

#include "core/documents/doc_mgr.h"
#include "platform/system/file_system.h"
#include "store/groups/group_list.h"

namespace nuvel {
namespace {

constexpr size_t kIdDigits = 8;
constexpr int kHexadecimal = 16;

// 0 for a file of no article store.
int IdOfFile(std::string_view name) {
  if (name.size() <= kIdDigits || name[kIdDigits] != '.') return 0;
  uint32_t id = 0;
  const char* const end = name.data() + kIdDigits;
  const bool isNumber = std::from_chars(name.data(), end, id, kHexadecimal).ptr == end;
  return isNumber && id < GroupRec::kIdLimit ? static_cast<int>(id) : 0;
}

}  // namespace

SetN IdsOf(const GroupList& list) {
  SetN ids;
  for (const GroupRec& record : list.records) ids.Add(static_cast<int>(record.id));
  return ids;
}

GroupStores::GroupStores(const DocMgr& docMgr) : docMgr_(docMgr) {
  for (const std::string& name : FileSystem::NamesIn(".")) onDisk_.Add(IdOfFile(name));
}

bool GroupStores::Has(int id) const {
  return id != 0 && (onDisk_.Contains(id) || docMgr_.IsOpen(ListDocId(0, id, kNoIndex)));
}

NewGroupIds::NewGroupIds(const GroupList& list, const DocMgr& docMgr)
    : listed_(IdsOf(list)), stores_(docMgr), last_(std::max(listed_.LastMember(), 0)) {}

// There are far more ids than a list can have groups, so starting over at 1 finds a free one.
uint32_t NewGroupIds::Next() {
  do {
    last_ = last_ + 1 < GroupRec::kIdLimit ? last_ + 1 : 1;
  } while (listed_.Contains(last_) || stores_.Has(last_));
  return last_;
}

}  // namespace nuvel
