#include "online/tasks/conversation.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "online/net/debug_log.h"
#include "online/tasks/conversation_states.h"
#include "online/tasks/post_article_task.h"
#include "online/tasks/task_mgr_x.h"
#include "online/tasks/task_stream.h"

namespace nuvel {
namespace {

using enum ConnectionState;

constexpr ReplyCodes kRefusals = {400, 599};
constexpr int kFirstFinalCode = 200;
constexpr size_t kMaxTracedLine = 200;

constexpr std::string_view kInputNames[] = {"OPDONE", "OPERROR", "RESPONSE", "RESPONSE_ERROR"};
constexpr std::string_view kOperationNames[] = {"IDLE", "ASYNC", "CONNECT", "SEND", "", ""};

bool IsTracing() { return IsDebugLogOpen() || GetIntSetting(SettingId::DebuggingVerboseLog); }

template <typename... Args>
void TraceDetail(TaskReporter& connection, std::string_view format, const Args&... args) {
  if (IsTracing()) connection.Trace(FormatString(format, args...));
}

std::string Masked(std::string text, const std::string& secret) {
  constexpr std::string_view kMask = "***";
  if (secret.empty()) return text;
  for (size_t at = 0; (at = text.find(secret, at)) != std::string::npos; at += kMask.size()) {
    text.replace(at, secret.size(), kMask);
  }
  return text;
}

}  // namespace

Conversation::Conversation(TaskMgrX& connection, WinSocket* socket, ServerPassword& password)
    : connection_(connection), socket_(socket), serverPassword_(password) {}

bool Conversation::IsHousekeeping() const {
  return state_ == SendingAliveCmd || state_ == WaitingForAlive || state_ == SendingQuit ||
         state_ == WaitingForBye;
}

bool Conversation::IsBetweenExchanges() const {
  return !socket_ || (state_ >= Idle && !midExchange_);
}

Task& Conversation::CurrentTask() const { return connection_.CurrentTask(); }

void Conversation::Start(Task& task) {
  switch (task.Kind()) {
    case TaskKind::NewGroups:
      return StartNewGroups();
    case TaskKind::NewArticles:
      return StartNextGroup();
    case TaskKind::Retrieve:
      return StartRetrieve();
    case TaskKind::PostArticle:
      return StartPost();
    case TaskKind::SendMail:
      return StartMail();
  }
}

void Conversation::Rest() {
  if (!IsHousekeeping()) idleWatch_.Restart();
  keepAliveWatch_.Restart();
  state_ = socket_ ? Idle : Disconnected;
}

void Conversation::End() {
  state_ = Disconnected;
  goodbyeWait_.reset();
  if (socket_) socket_->Close();
}

void Conversation::OperationDone(SocketOp operation) {
  if (operation == SocketOp::ReceiveLine) return ParseReply();
  if (operation == SocketOp::ReceiveStream) {
    midExchange_ = false;
    TraceDetail(connection_, "   >[Lines received: %lu]", stream_->LineCount());
  }
  Step(StateInput::OpDone, kOperationNames[static_cast<int>(operation)]);
}

void Conversation::OperationFailed(std::string errorText) {
  errorText_ = std::move(errorText);
  Step(StateInput::OpError, errorText_);
}

bool Conversation::Receive(std::string_view data) { return stream_->Receive(data); }

void Conversation::Step(StateInput input, std::string_view detail) {
  TraceDetail(connection_, "State:%s Input:%s %s", RowOf(state_).name,
              kInputNames[static_cast<int>(input)], detail);
  const StateRow& row = RowOf(state_);
  if (input == StateInput::Response && !row.expected.Contains(replyCode_)) {
    FailOnReply();
  } else if (const auto handler = row.HandlerOf(input)) {
    (this->*handler)();
  }
  TraceDetail(connection_, "NewState:%s", RowOf(state_).name);
}

void Conversation::ParseReply() {
  const std::string line = ReplyLine();
  TraceDetail(connection_, "   >%s",
              line.size() > kMaxTracedLine ? "LINE TOO LONG" : std::string_view(line));
  replyCode_ = LeadingNumber(socket_->LastLine());
  if (replyCode_ < kFirstFinalCode || IsContinuation(socket_->LastLine())) {
    return ReceiveRestOfReply();
  }
  midExchange_ = false;
  if (kRefusals.Contains(replyCode_)) {
    errorText_ = FormatString("Error reported by Server: %.400s.", line);
    Step(StateInput::ResponseError, errorText_);
  } else {
    // Only a refusal is the server's report of an error. Any other reply that a step cannot take
    // is one that this side does not understand.
    errorText_ = FormatString("Unable to understand the server's reply: %.400s.", line);
    Step(StateInput::Response, std::to_string(replyCode_));
  }
}

bool Conversation::IsContinuation(std::string_view line) const {
  constexpr size_t kCodeLength = 3;
  if (connection_.Slot() != ConnectionSlot::Mail) {
    return line.starts_with("220-") || line.starts_with("250-");
  }
  return line.size() > kCodeLength && line[kCodeLength] == '-';
}

// A server may quote the command that it answers.
std::string Conversation::ReplyLine() const {
  if (state_ != WaitingForAuthPasswordAck) return socket_->LastLine();
  return Masked(socket_->LastLine(), PrintableLine(password_));
}

void Conversation::SendCommand(ConnectionState state, std::string_view command) {
  SendCommand(state, command, command);
}

void Conversation::SendCommand(ConnectionState state, std::string_view command,
                               std::string_view traced) {
  state_ = state;
  midExchange_ = true;
  TraceDetail(connection_, "   <%s", PrintableLine(traced));
  socket_->SendText(PrintableLine(command).append(kCrLf), TimeoutMs(SettingId::TimingSendTimeout));
}

void Conversation::SendSpool(ConnectionState state) {
  state_ = state;
  midExchange_ = true;
  socket_->SendFile(Current<PostArticleTask>().Spool(), TimeoutMs(SettingId::TimingPostTimeout));
}

void Conversation::AwaitReply() {
  state_ = RowOf(state_).awaits;
  ReceiveLine();
}

void Conversation::ReceiveLine() {
  socket_->ReceiveLine(TimeoutMs(SettingId::TimingResponseTimeout));
}

// However many lines it has, a reply ends within the time-out of its first.
void Conversation::ReceiveRestOfReply() {
  socket_->ReceiveNextLine(TimeoutMs(SettingId::TimingResponseTimeout));
}

void Conversation::ExpectStream(ConnectionState state) {
  state_ = state;
  midExchange_ = true;
}

void Conversation::ReceiveStream(TaskStream& stream) {
  stream_ = &stream;
  socket_->ReceiveStream(connection_, TimeoutMs(SettingId::TimingResponseTimeout));
}

void Conversation::FailOnReply() { connection_.FailTask(errorText_); }

// A reply may still be on its way, and would be taken for that of the next command.
void Conversation::FailConnection() { connection_.FailConnection(errorText_); }

}  // namespace nuvel
