#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/stop_watch.h"
#include "core/settings/settings.h"
#include "online/net/win_socket.h"
#include "online/tasks/connection_state.h"
#include "platform/system/clock.h"
#include "platform/system/notice.h"

namespace nuvel {

class ServerPassword;
class Task;
class TaskMgrX;
class TaskStream;

// What one connection says to its news or mail server, and what it makes of the replies: the table
// in conversation_states.cpp, and the handlers that it names. Call it only inside TaskMgrX::Handle.
class Conversation {
 public:
  // `socket` is null for the worker that never connects.
  Conversation(TaskMgrX& connection, WinSocket* socket, ServerPassword& password);

  ConnectionState State() const { return state_; }
  // Whether a keep-alive or QUIT is under way, whose failure is no task's.
  bool IsHousekeeping() const;
  // Whether the server, if any, is waiting for a command and has nothing more to say.
  bool IsBetweenExchanges() const;
  // Since the last task ended, and since the server last heard anything.
  int64_t MsWithoutActivity() const { return idleWatch_.Elapsed(); }
  int64_t MsOfSilence() const { return keepAliveWatch_.Elapsed(); }

  void Connect();
  void Start(Task& task);
  void WorkStoredPiece();
  void SendKeepAlive();
  void Quit();
  // Ready for the next task.
  void Rest();
  void End();

  void OperationDone(SocketOp operation);
  void OperationFailed(std::string errorText);
  // Hands the bytes to the stream that is being received. False when it is complete.
  bool Receive(std::string_view data);

 private:
  struct StateRow;
  static const StateRow& RowOf(ConnectionState state);

  // The machine.
  void Step(StateInput input, std::string_view detail);
  void ParseReply();
  bool IsContinuation(std::string_view line) const;
  std::string ReplyLine() const;
  void SendCommand(ConnectionState state, std::string_view command);
  void SendCommand(ConnectionState state, std::string_view command, std::string_view traced);
  void SendSpool(ConnectionState state);
  void AwaitReply();
  void ReceiveLine();
  void ReceiveRestOfReply();
  // Comes first: from here on the server is talking, whether or not the stream can be opened.
  void ExpectStream(ConnectionState state);
  void ReceiveStream(TaskStream& stream);
  void FailOnReply();
  void FailConnection();
  template <typename Kind>
  Kind& Current() const {
    return static_cast<Kind&>(CurrentTask());
  }
  Task& CurrentTask() const;
  static int64_t TimeoutMs(SettingId seconds) { return int64_t{GetIntSetting(seconds)} * 1000; }

  // Logging in and out.
  void ConnectTo(Ipv4Address address);
  void HostFound();
  void AwaitGreeting();
  void SendModeReader();
  void Authorize();
  void SendUser(const std::optional<std::string>& password);
  void UserAnswered();
  void SendPassword();
  void LoggedIn();
  void FailLogin();
  void LoginRefused();
  void AliveAnswered();
  void DropQuietly();

  // Groups and headers.
  void StartNewGroups();
  void ReceiveGroups();
  void MergeGroups();
  void StartNextGroup();
  void PlanGroup();
  void SkipGroup();
  void GroupRefused();
  void SendPassCommand();
  void ReceiveHeaders();
  void PassRefused();
  void EndPass();

  // Bodies.
  void StartRetrieve();
  void NextArticle();
  void ReceiveArticle();
  void ArticleRefused();
  void ArticleDone();

  // Posts and mail.
  bool PrepareMessage(std::string_view status);
  void StartPost();
  void SendArticle();
  void ArticleAccepted();
  void StartMail();
  void MailServerReady();
  void SendMailFrom();
  void SendRecipientOrData();
  void SendMailBody();
  void MailAccepted();

  TaskMgrX& connection_;
  WinSocket* socket_;
  ServerPassword& serverPassword_;
  Subscription passwordQuestion_;
  std::string password_;

  ConnectionState state_ = ConnectionState::Disconnected;
  bool midExchange_ = false;
  int64_t replyCode_ = 0;
  std::string errorText_;
  TaskStream* stream_ = nullptr;
  StopWatch idleWatch_{true};
  StopWatch keepAliveWatch_{true};
  std::unique_ptr<Ticker> goodbyeWait_;

  bool xhdrMode_ = false;
  bool heloSent_ = false;
  bool mailTransactionOpen_ = false;
};

}  // namespace nuvel
