#include "online/net/win_socket.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include "core/files/file.h"
#include "online/net/socket_trace.h"
#include "online/net/win_sock_receiver.h"
#include "online/net/win_sock_session.h"

namespace nuvel {
namespace {

constexpr uint32_t kWinSockError = 0x100B0239;
constexpr int kLookupRetryMs = 1000;
constexpr size_t kSendChunkSize = size_t{64} * 1024;

struct TracedEvent {
  const char* name;
  int number;
};
constexpr TracedEvent kRead = {"READ", 1};
constexpr TracedEvent kWrite = {"WRITE", 2};
constexpr TracedEvent kConnect = {"CONNECT", 16};
constexpr TracedEvent kClose = {"CLOSE", 32};

void TraceEvent(const Socket& socket, TracedEvent event, int error = 0) {
  TraceSocket("SelectMsg socket=%u event=%s(%d) error=%d", socket.Handle(), event.name,
              event.number, error);
}

bool IsClosure(int error) {
  return error == 0 || error == WSAECONNRESET || error == WSAECONNABORTED;
}

}  // namespace

WinSocket::WinSocket(std::shared_ptr<WinSockSession> session) : session_(std::move(session)) {
  session_->Add(*this);
}

WinSocket::~WinSocket() {
  Close();
  session_->Remove(*this);
}

void WinSocket::Create() {
  TraceSocket("socket( type=%d prot=%d)", int{SOCK_STREAM}, int{IPPROTO_TCP});
  auto created = Network::Get().CreateSocket([this](SocketEvent event) { SelectNotice(event); });
  socket_ = std::move(created.socket);
  TraceSocketResult(created.error, "   ret socket=%u", socket_ ? socket_->Handle() : 0);
  if (!socket_) throw XError(kWinSockError, IDS_WINSOCK_ERROR, WinSockErrorText(created.error));
}

void WinSocket::Close() {
  Cancel();
  if (!socket_) return;
  TraceSocket("closesocket( socket=%u)", socket_->Handle());
  socket_.reset();
  TraceSocketResult(0);
  connected_ = false;
}

void WinSocket::LookupHost(std::string_view name, int64_t timeout) {
  StartOp(SocketOp::Async, timeout);
  hostName_ = name;
  IssueLookup();
}

void WinSocket::IssueLookup() {
  lookupRetry_.reset();
  TraceSocket("WSAAsyncGetHostByName( name=%s)", hostName_);
  lookup_ = Network::Get().LookUpHost(
      hostName_, [this](int error, const InternetHost& host) { HostLookupDone(error, host); });
  TraceSocket("   ret task=%u", ++lookupCount_);
}

void WinSocket::HostLookupDone(int error, const InternetHost& host) {
  TraceSocket("AsyncMsg task=%u status=%d", lookupCount_, error);
  host_ = host;
  lookup_.reset();
  if (error == WSAHOST_NOT_FOUND || error == WSATRY_AGAIN) {
    lookupRetry_ = Clock::Get().StartTicker(kLookupRetryMs, [this] { IssueLookup(); });
  } else {
    outcome_ = error;
    Pump();
  }
}

void WinSocket::Connect(Ipv4Address address, int port, int64_t timeout) {
  StartOp(SocketOp::Connect, timeout);
  TraceSocket("connect( socket=%u IP=%s, port=%hu)", socket_->Handle(), DottedAddress(address),
              port);
  const int error = socket_->Connect(address, port);
  TraceSocketResult(error);
  if (error != WSAEWOULDBLOCK) outcome_ = error;
}

void WinSocket::SendText(std::string text, int64_t timeout) {
  StartOp(SocketOp::Send, timeout);
  incoming_.Discard();
  outgoing_ = std::move(text);
}

void WinSocket::SendFile(const File& file, int64_t timeout) {
  SendText({}, timeout);
  source_ = &file;
  sourceOffset_ = 0;
}

void WinSocket::ReceiveNextLine(int64_t timeout) {
  const StopWatch sinceFirstLine = stopWatch_;
  StartOp(SocketOp::ReceiveLine, timeout);
  stopWatch_ = sinceFirstLine;
}

void WinSocket::ReceiveStream(WinSockReceiver& receiver, int64_t timeout) {
  StartOp(SocketOp::ReceiveStream, timeout);
  receiver_ = &receiver;
}

void WinSocket::StartOp(SocketOp operation, int64_t timeout) {
  Cancel();
  operation_ = operation;
  timeout_ = timeout;
  stopWatch_.Restart();
  if (!pumping_) mailbox_.Post([this] { Pump(); });
}

void WinSocket::Cancel() {
  if (lookup_) TraceSocket("WSACancelAsyncRequest( task=%u)", lookupCount_);
  lookup_.reset();
  lookupRetry_.reset();
  source_ = nullptr;
  outcome_.reset();
  operation_ = SocketOp::Idle;
  timeout_ = 0;
}

void WinSocket::EndOp(int error) {
  const SocketOp operation = operation_;
  Cancel();
  if (error != 0) return Error(error);
  connected_ |= operation == SocketOp::Connect;
  OperationDone(operation);
}

void WinSocket::CheckTimeout() {
  if (pumping_) return;
  IdleTick();
  // What arrived while the event loop was held up is no silence.
  if (connected_ && operation_ != SocketOp::Idle) {
    Read();
    Pump();
  }
  if (timeout_ <= 0 || stopWatch_.Elapsed() <= timeout_) return;
  Cancel();
  TimedOut();
}

void WinSocket::SelectNotice(SocketEvent event) {
  // A handler of this socket is running the event loop. Its pump will watch again.
  if (pumping_) return Watch(false, false);
  if (operation_ == SocketOp::Connect) {
    outcome_ = socket_->ConnectResult();
    TraceEvent(*socket_, kConnect, *outcome_);
  } else {
    TraceEvent(*socket_, event == SocketEvent::Read ? kRead : kWrite);
    if (event == SocketEvent::Read) Read();
  }
  Pump();
}

// One buffer at a time, so that a fast server cannot keep the event loop from running.
void WinSocket::Read() {
  if (ended_) return;
  const std::span<char> room = incoming_.Room();
  TraceSocket("recv( socket=%u, len=%d)", socket_->Handle(), room.size());
  const Socket::Transfer received = socket_->Receive(room);
  TraceSocketResult(received.error, "   ret len=%d", received.count);
  if (received.count > 0) {
    incoming_.Added(received.count);
    if (!incoming_.IsSkipping() && operation_ != SocketOp::ReceiveLine) stopWatch_.Restart();
  } else if (received.error != WSAEWOULDBLOCK) {
    ended_ = received.error;
  }
}

// Does all that can be done without waiting, the operations that the handlers start included.
void WinSocket::Pump() {
  if (pumping_) return;
  pumping_ = true;
  while (socket_ && Advance()) {
  }
  if (socket_ && ended_) ReportEnd();
  pumping_ = false;
  Watch(connected_, operation_ == SocketOp::Connect || operation_ == SocketOp::Send);
}

void WinSocket::Watch(bool read, bool write) {
  if (socket_) socket_->Watch(read, write);
}

bool WinSocket::Advance() {
  if (outcome_) {
    EndOp(*outcome_);
    return true;
  }
  switch (operation_) {
    case SocketOp::Send:
      return ContinueSend();
    case SocketOp::ReceiveLine:
      return ContinueLine();
    case SocketOp::ReceiveStream:
      return ContinueStream();
    default:
      return false;
  }
}

bool WinSocket::ContinueSend() {
  bool hasMore = false;
  try {
    hasMore = RefillOutgoing();
  } catch (const XError& error) {
    // What went out is cut short, and the peer must never take it for the whole.
    Cancel();
    FileUnreadable(error.what());
    return true;
  }
  // A peer that stops listening may have said why.
  if (ended_ ? !incoming_.IsEmpty() : !hasMore) {
    EndOp();
    return true;
  }
  if (ended_) return false;
  TraceSocket("send( socket=%u, len=%d)", socket_->Handle(), outgoing_.size());
  const Socket::Transfer sent = socket_->Send(outgoing_);
  TraceSocketResult(sent.error, "   ret sent=%d", sent.count);
  if (sent.error == WSAEWOULDBLOCK) return false;
  if (sent.error != 0) {
    Read();
    ended_ = sent.error;
  }
  outgoing_.erase(0, sent.count);
  stopWatch_.Restart();
  return true;
}

// False when everything has been sent. Raises ReadError for a file that cannot be read whole.
bool WinSocket::RefillOutgoing() {
  if (outgoing_.empty() && source_ && !ended_) {
    outgoing_ = source_->ReadAll(sourceOffset_, kSendChunkSize);
    sourceOffset_ += static_cast<int64_t>(outgoing_.size());
  }
  return !outgoing_.empty();
}

bool WinSocket::ContinueLine() {
  const std::optional<std::string_view> line = incoming_.TakeLine();
  if (!line) return false;
  lastLine_ = *line;
  EndOp();
  return true;
}

bool WinSocket::ContinueStream() {
  if (incoming_.IsEmpty() || receiver_->Receive(incoming_.TakeAll()) || !socket_) return false;
  EndOp();
  return true;
}

void WinSocket::ReportEnd() {
  TraceEvent(*socket_, kClose, *ended_);
  const bool isFailure = !IsClosure(*ended_) && operation_ != SocketOp::Idle;
  Close();
  isFailure ? Error(*ended_) : OnClose();
}

}  // namespace nuvel
