/*
 * Keeps the names as lines ended by CR LF in one string, into which each record points by offset
 * and length; Append lays this out, and NameOf checks it before it hands out a view.
 */
#include "store/groups/group_list.h"

#include "core/base/strings.h"

namespace nuvel {
namespace {

constexpr uint32_t kListTooLongCode = 0x03'00'80'01;

}  // namespace

std::string_view GroupList::NameOf(const GroupRec& record) const {
  const size_t start = record.nameOffset;
  const size_t end = start + record.nameLength;
  // The CR must lie inside the string: a name of 5 at offset 0 needs it at index 5.
  if (end >= names.size() || names[end] != '\r') return {};
  if (start > 0 && names[start - 1] != '\n') return {};
  const std::string_view name(&names[start], record.nameLength);
  return LeadingGroupName(name).size() == name.size() ? name : std::string_view();
}

void GroupList::Append(std::string_view name, GroupRec record) {
  // Tested before anything changes, so a raise leaves the list whole.
  if (names.size() + name.size() + kCrLf.size() > GroupRec::kMaxNamesSize) throw GroupListTooLong();
  record.nameOffset = static_cast<uint32_t>(names.size());
  record.nameLength = static_cast<uint8_t>(name.size());
  records.push_back(record);
  names.append(name).append(kCrLf);
}

XError GroupListTooLong() {
  return {kListTooLongCode, kInternalError,
          "Sorry!  The list of groups is too long: its names take more than 16 MB.  "
          "The previous list has been kept."};
}

}  // namespace nuvel
