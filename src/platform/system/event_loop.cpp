/*
 * Runs deferred calls and idle work on Qt's event loop, with RunGuarded around each of them.
 * RequestIdle starts a zero-length timer whose timeout sends IdlePass to the subscribed handlers,
 * and an action that returns true starts the timer again.
 */
#include "platform/system/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <exception>

#include "platform/system/desktop.h"
#include "platform/system/notice.h"

namespace nuvel {
namespace {

Notice<>& IdlePass() {
  static Notice<> pass;
  return pass;
}

QTimer* MakeIdleTimer() {
  auto* timer = new QTimer(QCoreApplication::instance());
  timer->setSingleShot(true);
  timer->callOnTimeout([] { IdlePass().Send(); });
  return timer;
}

}  // namespace

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    Desktop::Get().ShowMessage(MB_OK | MB_ICONEXCLAMATION, kProgramName, error.what());
  }
}

bool PumpWaitingMessages() {
  QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
  return dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
}

bool RunLoopUntil(const std::function<bool()>& done, int limitMs) {
  QTimer limit;
  limit.setSingleShot(true);
  if (limitMs >= 0) limit.start(limitMs);
  while (!done()) {
    // The single-shot timer turns inactive when it fires, and that same event ends the wait below.
    // `done` is asked first, so success at the very limit still counts.
    if (limitMs >= 0 && !limit.isActive()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void Mailbox::Post(std::function<void()> call) {
  // The weak pointer expires with the mailbox, and the queued call then does nothing.
  auto deliver = [receiver = std::weak_ptr<bool>(alive_), call = std::move(call)] {
    if (!receiver.expired()) RunGuarded(call);
  };
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(deliver), Qt::QueuedConnection);
}

void RequestIdle() {
  static QPointer<QTimer> timer;
  if (!QCoreApplication::instance()) return;
  if (!timer) timer = MakeIdleTimer();
  // Requests made while the timer is pending share one pass.
  if (!timer->isActive()) timer->start(0);
}

IdleHandler::IdleHandler(std::function<bool()> action)
    : subscription_(IdlePass().Subscribe([action = std::move(action)] {
        RunGuarded([&] {
          if (action()) RequestIdle();
        });
      })) {}

}  // namespace nuvel
