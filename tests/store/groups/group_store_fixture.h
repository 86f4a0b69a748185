#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/format.h"
#include "core/documents/list_mapper.h"
#include "core/time/zoned_time.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/engine/fake_clock.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/set_printing.h"
#include "support/engine/test_store.h"

namespace nuvel {

using Names = std::vector<std::string>;

// Each notice as "changed 2", or as "map 0 -1 1" with the new index of every old one.
class NoticeLog : public View {
 public:
  using View::View;

  Names Take() { return std::exchange(notices_, {}); }

 private:
  void Update(ListUpdateHint hint, int, const UpdateArg& argument) override {
    std::string notice = FormatString("changed %d", argument.index);
    if (hint == ListUpdateHint::Reindexed) {
      notice = "map";
      for (int i = 0; i < argument.mapper->Count(); ++i) {
        notice += FormatString(" %d", argument.mapper->Map(i));
      }
    }
    notices_.push_back(notice);
  }

  Names notices_;
};

class GroupStoreFixture : public testing::Test, protected TestStore {
 protected:
  GroupFile& Groups() {
    if (!view_) view_.emplace(docMgr);
    return view_->GetGroupFile();
  }
  void CloseGroups() { view_.reset(); }

  int Refresh(const Names& names, ExtinctGroupMode mode = ExtinctGroupMode::Keep,
              Progress&& progress = {}) {
    NewGroupsBuf buffer;
    for (const std::string& name : names) buffer.AddListLine(name + " 0000000042 0000000001 y");
    return Groups().MergeNewGroups(buffer, ZonedTime::NowGMT(), mode, progress);
  }

  // A row reads "name", followed by "*" when subscribed, "+" when new, "!" when it has marked
  // articles, and ":" with the unread count.
  template <typename List>
  static Names RowsOf(const List& list) {
    Names rows;
    for (int i = 0; i < list.Count(); ++i) {
      const CabinetItem item = list.GetItem(i);
      rows.push_back(item.name + (item.subscribed ? "*" : "") + (item.isNew ? "+" : "") +
                     (item.hasMarked ? "!" : "") +
                     (item.unread ? FormatString(":%d", item.unread) : ""));
    }
    return rows;
  }
  Names Rows() { return RowsOf(Groups()); }

  FakeClock clock;
  RecordingDesktop desktop;

 private:
  std::optional<GroupFileView> view_;
};

}  // namespace nuvel
