// Connecting, logging in, keeping the connection alive and leaving.

#include "core/base/format.h"
#include "core/base/strings.h"
#include "online/net/win_sock_session.h"
#include "online/tasks/conversation.h"
#include "online/tasks/server_password.h"
#include "online/tasks/task_mgr_x.h"

namespace nuvel {

using enum ConnectionState;

namespace {

constexpr int kLoginAccepted = 281;

}  // namespace

void Conversation::Connect() {
  const std::string host = TrimBlanks(GetStringSetting(ProfileOf(connection_.Slot()).server));
  const std::optional<Ipv4Address> address = IsDottedAddress(host);
  connection_.SetStatus(
      FormatString(address ? "Connecting to server %.400s." : "Looking up server %.400s.", host),
      StatusKind::Live);
  socket_->Create();
  if (address) return ConnectTo(*address);
  state_ = GettingHostName;
  socket_->LookupHost(host, TimeoutMs(SettingId::TimingGetHostByNameTimeout));
}

void Conversation::HostFound() {
  connection_.SetStatus("Connecting to server.", StatusKind::Live);
  ConnectTo(socket_->LookedUpHost().address);
}

void Conversation::ConnectTo(Ipv4Address address) {
  state_ = Connecting;
  socket_->Connect(address, ProfileOf(connection_.Slot()).ChoosePort(),
                   TimeoutMs(SettingId::TimingConnectTimeout));
}

void Conversation::AwaitGreeting() {
  const bool isMail = connection_.Slot() == ConnectionSlot::Mail;
  state_ = isMail ? WaitingForAuthPasswordAck : WaitingForGreeting;
  ReceiveLine();
}

void Conversation::SendModeReader() { SendCommand(SendingModeReader, "MODE READER"); }

void Conversation::Authorize() {
  xhdrMode_ = GetIntSetting(SettingId::OnlineXHdrOnly);
  if (!GetIntSetting(SettingId::ProfileDoAuthorization)) return LoggedIn();
  if (serverPassword_.Known()) return SendUser(serverPassword_.Known());
  passwordQuestion_ = serverPassword_.Ask([this](const std::optional<std::string>& password) {
    passwordQuestion_.reset();
    connection_.Handle([&] { SendUser(password); });
  });
}

void Conversation::SendUser(const std::optional<std::string>& password) {
  if (!password) return LoggedIn();
  password_ = *password;
  SendCommand(SendingAuthUser,
              FormatString("AUTHINFO USER %.400s", GetStringSetting(SettingId::ProfileUserName)));
}

// A server that needs no password for the user accepts the login there, and takes a password
// that follows for a command out of turn.
void Conversation::UserAnswered() {
  if (replyCode_ == kLoginAccepted) return LoggedIn();
  SendPassword();
}

void Conversation::SendPassword() {
  SendCommand(SendingAuthPassword, FormatString("AUTHINFO PASS %.400s", password_),
              "AUTHINFO PASS");
}

void Conversation::LoggedIn() {
  Rest();
  connection_.SetStatus("Connected.", StatusKind::Live);
  connection_.RunNextTask();
}

// On the mail connection the login's last state takes the greeting, whose refusal, silence or
// drop says nothing of the news server's password.
void Conversation::FailLogin() {
  if (connection_.Slot() != ConnectionSlot::Mail) serverPassword_.Forget();
  FailConnection();
}

void Conversation::LoginRefused() {
  if (connection_.Slot() != ConnectionSlot::Mail) serverPassword_.Refused();
  FailConnection();
}

// No server knows this command, so it changes nothing.
void Conversation::SendKeepAlive() { SendCommand(SendingAliveCmd, "XZORVI"); }

void Conversation::AliveAnswered() {
  Rest();
  connection_.RunNextTask();
}

// Nobody waits long for a goodbye, least of all a user who is ending the program.
void Conversation::Quit() {
  constexpr int kGoodbyeWaitMs = 3000;
  connection_.SetStatus("Closing connection with server.", StatusKind::Live);
  SendCommand(SendingQuit, "QUIT");
  goodbyeWait_ = Clock::Get().StartTicker(kGoodbyeWaitMs, [this] {
    goodbyeWait_.reset();
    connection_.Handle([this] { DropQuietly(); });
  });
}

void Conversation::DropQuietly() { connection_.DropQuietly(); }

}  // namespace nuvel
