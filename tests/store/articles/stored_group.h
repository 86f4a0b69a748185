/*
 * Provides the fixture for tests on the articles of one group, with a store, a clock and a desktop
 * made for testing. Articles made by Post go through Receive into a buffer and through Fetch into
 * the list. The list is opened on first use through a view that also logs its hints, and CloseList
 * ends that view, so that the next access reads the files again. Outline, TextOf and the block
 * audit turn the outcome into something a test can compare.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/format.h"
#include "core/documents/list_mapper.h"
#include "core/settings/settings.h"
#include "store/articles/article_list_view.h"
#include "store/articles/body_writer.h"
#include "store/articles/new_articles_buf.h"
#include "support/engine/block_audit.h"
#include "support/engine/fake_clock.h"
#include "support/engine/made_up_threads.h"
#include "support/engine/recording_desktop.h"
#include "support/engine/set_printing.h"
#include "support/engine/test_store.h"

namespace nuvel {

// Article n has the Message-ID <n>, and unless it says otherwise is n minutes younger than a day.
inline MadeUpArticle Post(uint32_t number, std::string subject, std::string references = {},
                          std::optional<int> minute = {}) {
  return {number,
          std::move(subject),
          "Ann <ann@example.org>",
          FakeClock::kStart - 86'400 + int64_t{60} * minute.value_or(number),
          FormatWhole("<%u>", number),
          std::move(references),
          10};
}

// Notes a list's hints: "2/5" for detail 2 of item 5, "reindexed", "repaint".
class HintLog : public ArticleListView {
 public:
  using ArticleListView::ArticleListView;

  // The detail stands before the index in the log, and hints of other kinds leave no entry.
  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override {
    if (hint == ListUpdateHint::ItemChanged)
      hints_.push_back(FormatWhole("%d/%d", detail, argument.index));
    if (hint == ListUpdateHint::Reindexed) hints_.emplace_back("reindexed");
    if (hint == ListUpdateHint::Repaint) hints_.emplace_back("repaint");
    // Runs after the hint is logged, so a callback that calls Take finds the hint there.
    if (onUpdate) onUpdate(argument);
  }
  // Empties the log, so each call gives the hints since the one before.
  std::vector<std::string> Take() { return std::exchange(hints_, {}); }

  // Lets a test act in the middle of a change to the list. It may stay empty.
  std::function<void(const UpdateArg&)> onUpdate;

 private:
  std::vector<std::string> hints_;
};

// One group, whose files are "00000001.idx" and "00000001.dat".
class StoredGroup : public testing::Test {
 protected:
  using Posts = std::vector<MadeUpArticle>;

  HintLog& Viewer() {
    // After CloseList this builds a new view, so a reference to the viewer or its list must not be
    // kept across a closing.
    if (!view_) view_ = std::make_unique<HintLog>(store.docMgr, group);
    return *view_;
  }
  ArticleList& List() { return Viewer().List(); }
  void CloseList() { view_.reset(); }

  // Leaves the buffer unmerged, which lets a test change the list before the merge or drop the
  // buffer.
  std::unique_ptr<NewArticlesBuf> Receive(const Posts& posts, uint32_t serverFirst = 1) {
    auto buffer = List().BeginNewArticles(HeaderFetchMode::All, serverFirst, 9999);
    for (const MadeUpArticle& post : posts) buffer->AddOverviewLine(post.OverviewLine());
    return buffer;
  }
  void Fetch(const Posts& posts, uint32_t serverFirst = 1) {
    // The buffer is a temporary and is released as soon as the merge has returned.
    List().MergeNewArticles(*Receive(posts, serverFirst), true);
  }
  void StoreBody(int index, std::string_view text) {
    const auto writer = List().BeginBodyWrite(index);
    writer->Write(text);
    List().EndBodyWrite(index, writer.get());
  }
  template <typename Edit>
  void EditProps(Edit edit) {
    GroupProps props = List().GetGroupProps();
    // Without own values the group would follow the defaults and the edit would have no effect.
    // The edit runs afterwards, so it can still choose another source.
    props.marking.source = props.purging.source = props.retrieving.source = PropSource::Own;
    edit(props);
    List().SetGroupProps(props);
  }

  std::string TextOf(int index) {
    const auto stream = List().OpenBodyStream(index);
    // An article without a body has no stream and reads as an empty text.
    return stream ? stream->Read(stream->Length()) : "";
  }
  // The numbers in their order, each behind as many ">" as it is deep: "1 >2 >>3 4".
  std::string Outline() {
    std::string outline;
    for (int index = 0; index < List().Count(); ++index) {
      outline +=
          FormatWhole("%s%s%u", index > 0 ? " " : "", std::string(List().GetItem(index).depth, '>'),
                      List().ArticleNumber(index));
    }
    return outline;
  }
  BlockAudit CloseAndAudit() {
    // The audit reads the files, so the list has to be closed before it.
    CloseList();
    return AuditArticleBlocks(group.name1);
  }

  FakeClock clock;
  RecordingDesktop desktop;
  TestStore store;
  // Members are built in this order and destroyed in reverse. The store needs the clock and the
  // desktop before it, and the group needs the store.
  const DocId group = store.AddGroup("alt.test");

 private:
  // Comes last, so that the view is closed while the store is still there.
  std::unique_ptr<HintLog> view_;
};

// As a macro it reports a failure at the test's own line. It closes the list, so articles held
// only in memory are gone after it.
#define EXPECT_NO_BLOCK_LOST()                \
  do {                                        \
    const BlockAudit audit = CloseAndAudit(); \
    EXPECT_TRUE(audit.IsTidy()) << audit;     \
  } while (false)

}  // namespace nuvel
