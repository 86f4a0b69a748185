/*
 * Resolves host names to IPv4 addresses on a detached thread and delivers the answer through the
 * event loop of the thread that made the lookup. The worker and the lookup share a Link, whose
 * mutex guards the pointer to the receiving object. Destroying the lookup clears that pointer, so
 * a late answer is discarded.
 */
#include <netdb.h>
#include <netinet/in.h>

#include <QObject>
#include <mutex>
#include <thread>

#include "platform/system/event_loop.h"
#include "platform/system/network.h"

namespace nuvel {
namespace {

struct Answer {
  int error = 0;
  InternetHost host;
};

int SocketErrorFromResolver(int status) {
  switch (status) {
    case EAI_NONAME:
      return WSAHOST_NOT_FOUND;
    case EAI_AGAIN:
      return WSATRY_AGAIN;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      return WSANO_DATA;
    default:
      return WSANO_RECOVERY;
  }
}

Answer Resolve(const std::string& name) {
  addrinfo wanted = {};
  // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
  wanted.ai_family = AF_INET;
  wanted.ai_socktype = SOCK_STREAM;
  wanted.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(name.c_str(), nullptr, &wanted, &found);
  if (status != 0) return {SocketErrorFromResolver(status), {}};
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);
  return {0,
          {found->ai_canonname ? found->ai_canonname : name,
           reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr}};
}

// The resolver blocks and cannot be interrupted, so it gets a thread that nobody waits for.
class ThreadedLookup : public HostLookup {
 public:
  ThreadedLookup(const std::string& name, Network::LookupHandler onAnswer) {
    // Set before the thread starts, as the worker takes a null receiver for a destroyed lookup.
    link_->receiver = &receiver_;
    std::thread([link = link_, name, onAnswer = std::move(onAnswer)] {
      // The capture runs the blocking Resolve here, before the lock is taken, so the destructor
      // never waits for the resolver.
      const auto deliver = [onAnswer, answer = Resolve(name)] {
        RunGuarded([&] { onAnswer(answer.error, answer.host); });
      };
      const std::lock_guard lock(link->mutex);
      // The lock is held while posting, so the receiver cannot be destroyed halfway. Qt drops
      // calls still queued for it once it is.
      if (link->receiver) QMetaObject::invokeMethod(link->receiver, deliver, Qt::QueuedConnection);
    }).detach();
  }

  ~ThreadedLookup() override {
    const std::lock_guard lock(link_->mutex);
    link_->receiver = nullptr;
  }

 private:
  struct Link {
    std::mutex mutex;
    QObject* receiver = nullptr;
  };

  QObject receiver_;
  std::shared_ptr<Link> link_ = std::make_shared<Link>();
};

}  // namespace

std::unique_ptr<HostLookup> Network::LookUpHost(const std::string& name, LookupHandler onAnswer) {
  return std::make_unique<ThreadedLookup>(name, std::move(onAnswer));
}

}  // namespace nuvel
