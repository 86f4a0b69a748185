// Getting groups, headers and bodies.

#include <limits>

#include "core/base/format.h"
#include "core/base/strings.h"
#include "online/tasks/base_retrieve_task.h"
#include "online/tasks/conversation_states.h"
#include "online/tasks/new_articles_task.h"
#include "online/tasks/new_groups_task.h"
#include "online/tasks/task_mgr_x.h"

namespace nuvel {
namespace {

using enum ConnectionState;

constexpr int kNoSuchGroup = 411;
constexpr int kNoArticleSelected = 420;
constexpr int kNoSuchArticle = 423;
constexpr ReplyCodes kCommandUnavailable = {500, 599};

std::optional<uint32_t> ArticleNumberOf(std::string_view word) {
  const int64_t number = LeadingNumber(word);
  const bool isDigits = word.find_first_not_of("0123456789") == std::string_view::npos;
  if (!isDigits || number > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(number);
}

// "211 count first last name"
std::optional<GroupRange> ParseGroupReply(std::string_view line) {
  const std::vector<std::string_view> words = SplitWords(line, " \t");
  if (words.size() < 4) return std::nullopt;
  const auto count = ArticleNumberOf(words[1]);
  const auto first = ArticleNumberOf(words[2]);
  const auto last = ArticleNumberOf(words[3]);
  if (!count || !first || !last) return std::nullopt;
  return GroupRange{*count, *first, *last};
}

}  // namespace

void Conversation::StartNewGroups() {
  SendCommand(SendingNewGroupsCmd, Current<NewGroupsTask>().Begin(connection_));
}

void Conversation::ReceiveGroups() {
  ExpectStream(ReceivingNewGroups);
  ReceiveStream(Current<NewGroupsTask>().OpenStream(connection_));
}

void Conversation::MergeGroups() {
  connection_.SetStatus("Updating groups.  Please wait...", StatusKind::Blocking);
  const int newGroups = Current<NewGroupsTask>().Merge();
  connection_.SetStatus(FormatString("New groups: %lu", newGroups), StatusKind::Final);
  connection_.FinishTask();
}

void Conversation::StartNextGroup() {
  auto& task = Current<NewArticlesTask>();
  if (!task.NextGroup()) {
    connection_.SetStatus("Finished retrieving new headers.", StatusKind::Final);
    return connection_.FinishTask();
  }
  const std::string name = task.GroupName();
  connection_.SetStatus(FormatString("Retrieving headers for %.400s.", name), StatusKind::Final);
  SendCommand(SendingGroupCmd, FormatString("GROUP %.400s", name));
}

void Conversation::GroupRefused() {
  if (replyCode_ != kNoSuchGroup) return FailOnReply();
  connection_.SetStatus(
      FormatString("Group %.400s no longer exists.", Current<NewArticlesTask>().GroupName()),
      StatusKind::Live);
  StartNextGroup();
}

void Conversation::PlanGroup() {
  const std::optional<GroupRange> range = ParseGroupReply(socket_->LastLine());
  if (!range) return SkipGroup();
  if (!Current<NewArticlesTask>().PlanGroup(connection_, *range)) return StartNextGroup();
  if (xhdrMode_) Current<NewArticlesTask>().UseXhdrPasses();
  SendPassCommand();
}

// A server that cannot describe one group may still serve the others.
void Conversation::SkipGroup() {
  connection_.ShowError(errorText_);
  StartNextGroup();
}

void Conversation::SendPassCommand() {
  SendCommand(SendingXOverCmd, Current<NewArticlesTask>().CommandText());
}

void Conversation::ReceiveHeaders() {
  ExpectStream(ReceivingXOver);
  ReceiveStream(Current<NewArticlesTask>().OpenPassStream());
}

void Conversation::PassRefused() {
  const bool rangeIsEmpty = replyCode_ == kNoArticleSelected || replyCode_ == kNoSuchArticle;
  if (rangeIsEmpty) return EndPass();
  if (xhdrMode_ || !kCommandUnavailable.Contains(replyCode_)) return FailOnReply();
  xhdrMode_ = true;
  Current<NewArticlesTask>().UseXhdrPasses();
  SendPassCommand();
}

void Conversation::EndPass() {
  if (Current<NewArticlesTask>().NextPass()) return SendPassCommand();
  connection_.SetStatus("Purging old articles and adding new articles.  Please wait.",
                        StatusKind::Blocking);
  Current<NewArticlesTask>().MergeGroup();
  StartNextGroup();
}

void Conversation::StartRetrieve() {
  const std::string group = Current<BaseRetrieveTask>().Attach(connection_);
  // A group that was deleted while the task waited has neither a name nor articles.
  if (!CurrentTask().NeedsConnection() || group.empty()) return NextArticle();
  connection_.SetStatus(FormatString("Retrieving bodies for %.400s.", group), StatusKind::Final);
  SendCommand(SendingGroupForArticleCmd, FormatString("GROUP %.400s", group));
}

void Conversation::NextArticle() {
  auto& task = Current<BaseRetrieveTask>();
  const BaseRetrieveTask::Item item = task.Advance();
  if (item == BaseRetrieveTask::Item::None) return connection_.FinishTask();
  connection_.SetStatus(task.ProgressText(), StatusKind::Live);
  if (item == BaseRetrieveTask::Item::Stored) {
    state_ = SavingBodyAsFile;
    RequestIdle();
  } else if (socket_) {
    SendCommand(SendingArticleCmd, FormatString("ARTICLE %lu", task.ArticleNumber()));
  } else {
    connection_.FailTask("The body of this article is no longer stored.");
  }
}

void Conversation::ReceiveArticle() {
  ExpectStream(ReceivingArticle);
  ReceiveStream(Current<BaseRetrieveTask>().OpenItemStream());
}

void Conversation::ArticleRefused() {
  if (replyCode_ != kNoSuchArticle) return FailOnReply();
  Current<BaseRetrieveTask>().ItemMissing();
  NextArticle();
}

void Conversation::WorkStoredPiece() {
  if (!Current<BaseRetrieveTask>().WorkStoredPiece()) ArticleDone();
}

void Conversation::ArticleDone() {
  Current<BaseRetrieveTask>().ItemDone();
  NextArticle();
}

}  // namespace nuvel
