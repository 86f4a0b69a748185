#include "online/tasks/conversation_states.h"

#include <algorithm>
#include <iterator>

namespace nuvel {

const Conversation::StateRow& Conversation::RowOf(ConnectionState state) {
  using enum ConnectionState;
  using C = Conversation;
  using Handler = StateRow::Handler;
  constexpr ReplyCodes kAny = {};

  // The four kinds of state. Unless a row names another `onError`, a socket failure or a time-out
  // fails the connection; unless it names another `onRefusal`, a refusal fails the task.
  constexpr auto Resting = [](ConnectionState id, const char* name) { return StateRow{id, name}; };
  constexpr auto Working = [](ConnectionState id, const char* name, Handler onDone) {
    return StateRow{id, name, onDone, &C::FailConnection};
  };
  constexpr auto Sending = [](ConnectionState id, const char* name, ConnectionState awaits,
                              Handler onError = &C::FailConnection) {
    return StateRow{id, name, &C::AwaitReply, onError, nullptr, nullptr, {}, awaits};
  };
  constexpr auto Waiting = [](ConnectionState id, const char* name, ReplyCodes expected,
                              Handler onResponse, Handler onRefusal = &C::FailOnReply,
                              Handler onError = &C::FailConnection) {
    return StateRow{id, name, nullptr, onError, onResponse, onRefusal, expected};
  };

#define STATE(id) id, #id
  static constexpr StateRow kStates[] = {
      Resting(STATE(Disconnected)),
      Working(STATE(GettingHostName), &C::HostFound),
      Working(STATE(Connecting), &C::AwaitGreeting),
      Waiting(STATE(WaitingForGreeting), kAny, &C::SendModeReader, &C::FailConnection),
      Sending(STATE(SendingModeReader), WaitingForModeReaderAck),
      Waiting(STATE(WaitingForModeReaderAck), kAny, &C::Authorize, &C::Authorize),
      Sending(STATE(SendingAuthUser), WaitingForAuthUserAck, &C::FailLogin),
      Waiting(STATE(WaitingForAuthUserAck), kAny, &C::UserAnswered, &C::LoginRefused,
              &C::FailLogin),
      Sending(STATE(SendingAuthPassword), WaitingForAuthPasswordAck, &C::FailLogin),
      Waiting(STATE(WaitingForAuthPasswordAck), kAny, &C::LoggedIn, &C::LoginRefused,
              &C::FailLogin),
      Resting(STATE(Idle)),
      Sending(STATE(SendingQuit), WaitingForBye),
      Waiting(STATE(WaitingForBye), kAny, &C::DropQuietly, &C::DropQuietly, &C::DropQuietly),

      Sending(STATE(SendingNewGroupsCmd), WaitingForNewGroups),
      Waiting(STATE(WaitingForNewGroups), {200, 299}, &C::ReceiveGroups),
      Working(STATE(ReceivingNewGroups), &C::MergeGroups),

      Sending(STATE(SendingGroupCmd), WaitingForGroup),
      Waiting(STATE(WaitingForGroup), {210, 219}, &C::PlanGroup, &C::GroupRefused),
      Sending(STATE(SendingXOverCmd), WaitingForXOver),
      Waiting(STATE(WaitingForXOver), {220, 229}, &C::ReceiveHeaders, &C::PassRefused),
      Working(STATE(ReceivingXOver), &C::EndPass),

      Sending(STATE(SendingGroupForArticleCmd), WaitingForGroupForArticle),
      Waiting(STATE(WaitingForGroupForArticle), {210, 219}, &C::NextArticle),
      Sending(STATE(SendingArticleCmd), WaitingForArticle),
      Waiting(STATE(WaitingForArticle), {220, 229}, &C::ReceiveArticle, &C::ArticleRefused),
      Working(STATE(ReceivingArticle), &C::ArticleDone),
      Resting(STATE(SavingBodyAsFile)),

      Sending(STATE(SendingAliveCmd), WaitingForAlive, &C::DropQuietly),
      Waiting(STATE(WaitingForAlive), kAny, &C::AliveAnswered, &C::AliveAnswered, &C::DropQuietly),

      Sending(STATE(SendingPostCmd), WaitingForPostStart),
      Waiting(STATE(WaitingForPostStart), {340, 349}, &C::SendArticle),
      Sending(STATE(SendingMsg), WaitingForPostAck),
      Waiting(STATE(WaitingForPostAck), {240, 249}, &C::ArticleAccepted),

      Sending(STATE(SendingSMTPHelo), WaitingForSMTPHeloAck),
      Waiting(STATE(WaitingForSMTPHeloAck), {250, 259}, &C::MailServerReady),
      Sending(STATE(SendingMailFrom), WaitingForRcptToAck),
      Sending(STATE(SendingRcptTo), WaitingForRcptToAck),
      Waiting(STATE(WaitingForRcptToAck), {250, 259}, &C::SendRecipientOrData),
      Sending(STATE(SendingData), WaitingForDataAck),
      Waiting(STATE(WaitingForDataAck), {350, 359}, &C::SendMailBody),
      Sending(STATE(SendingMailBody), WaitingForMailBodyAck),
      Waiting(STATE(WaitingForMailBodyAck), {250, 259}, &C::MailAccepted),
  };
#undef STATE

  static_assert(std::size(kStates) == static_cast<size_t>(WaitingForMailBodyAck) + 1);
  static_assert(std::all_of(std::begin(kStates), std::end(kStates), [](const StateRow& row) {
    return &row == &kStates[static_cast<int>(row.state)];
  }));
  return kStates[static_cast<int>(state)];
}

}  // namespace nuvel
