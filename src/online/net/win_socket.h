#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/stop_watch.h"
#include "online/net/receive_buffer.h"
#include "platform/system/clock.h"
#include "platform/system/event_loop.h"
#include "platform/system/network.h"

namespace nuvel {

class File;
class WinSockReceiver;
class WinSockSession;

enum class SocketOp { Idle, Async, Connect, Send, ReceiveLine, ReceiveStream };

// One TCP socket with at most one running operation. A call only starts its operation; the end is
// told from the event loop, through the virtual functions. Those are never nested, even when one of
// them runs the event loop, and may do anything but throw or delete the socket.
//
// A time-out is in milliseconds, 0 for none, and starts anew whenever bytes pass; but a line has to
// come whole within its time-out, however slowly its bytes trickle in, and the lines of one reply
// share the time-out of the first.
class WinSocket {
 public:
  explicit WinSocket(std::shared_ptr<WinSockSession> session);
  virtual ~WinSocket();
  WinSocket(const WinSocket&) = delete;
  WinSocket& operator=(const WinSocket&) = delete;

  // Raises XError.
  void Create();
  void Close();

  // A name that is not known is asked for again until the time-out.
  void LookupHost(std::string_view name, int64_t timeout);
  const InternetHost& LookedUpHost() const { return host_; }
  void Connect(Ipv4Address address, int port, int64_t timeout);

  // Both drop the bytes held, which cannot be the answer to what is sent now.
  void SendText(std::string text, int64_t timeout);
  void SendFile(const File& file, int64_t timeout);

  void ReceiveLine(int64_t timeout) { StartOp(SocketOp::ReceiveLine, timeout); }
  // The next line of the reply whose line came last: its time-out has been running since the first.
  void ReceiveNextLine(int64_t timeout);
  const std::string& LastLine() const { return lastLine_; }
  void ReceiveStream(WinSockReceiver& receiver, int64_t timeout);

  // The session's tick.
  void CheckTimeout();

 protected:
  virtual void OperationDone(SocketOp operation) = 0;
  virtual void TimedOut() = 0;
  virtual void Error(int code) = 0;
  // A file being sent cannot be read on; the rest of it is not sent.
  virtual void FileUnreadable(const std::string& errorText) = 0;
  // The peer has closed, and what it sent before that has been read.
  virtual void OnClose() = 0;
  virtual void IdleTick() = 0;

 private:
  void StartOp(SocketOp operation, int64_t timeout);
  void Cancel();
  void EndOp(int error = 0);

  void IssueLookup();
  void HostLookupDone(int error, const InternetHost& host);
  void SelectNotice(SocketEvent event);
  void Read();

  void Pump();
  void Watch(bool read, bool write);
  bool Advance();
  bool ContinueSend();
  bool RefillOutgoing();
  bool ContinueLine();
  bool ContinueStream();
  void ReportEnd();

  std::shared_ptr<WinSockSession> session_;
  std::unique_ptr<Socket> socket_;
  bool connected_ = false;
  // Why nothing more will arrive; 0 when the peer closed in order.
  std::optional<int> ended_;

  SocketOp operation_ = SocketOp::Idle;
  // The error of a lookup or connect that has finished, 0 for none.
  std::optional<int> outcome_;
  int64_t timeout_ = 0;
  StopWatch stopWatch_;
  bool pumping_ = false;

  std::string hostName_;
  InternetHost host_;
  int lookupCount_ = 0;
  std::unique_ptr<HostLookup> lookup_;
  std::unique_ptr<Ticker> lookupRetry_;

  std::string outgoing_;
  const File* source_ = nullptr;
  int64_t sourceOffset_ = 0;

  ReceiveBuffer incoming_;
  std::string lastLine_;
  WinSockReceiver* receiver_ = nullptr;

  Mailbox mailbox_;
};

}  // namespace nuvel
