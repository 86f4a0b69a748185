/*
 * Turns end signals and the session manager's log-out into calls of save_ and end_. A signal
 * handler only adds to an eventfd; the notifier then wakes the event loop, where TakeSignal saves
 * and closes the open popups and dialogs one at a time before it calls End. A log-out saves too,
 * but calls End directly, and only when the user may be asked.
 */
#include "platform/desktop/end_requests.h"

#include <sys/eventfd.h>

#include <QApplication>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QWidget>
#include <cerrno>
#include <csignal>

#include "platform/system/event_loop.h"

namespace nuvel {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kRetryMs = 20;

volatile std::sig_atomic_t signalCounter = -1;

// Runs in the middle of whatever the signal interrupted, so it does no more than one write and
// puts errno back for that code.
void CountSignal(int /*number*/) {
  const int interruptedErrno = errno;
  eventfd_write(signalCounter, 1);
  errno = interruptedErrno;
}

// A signal that the parent had ignored, as `nohup` does, stays ignored.
void HandleEndSignals(void (*handler)(int)) {
  for (const int number : kEndSignals) {
    if (std::signal(number, handler) == SIG_IGN) std::signal(number, SIG_IGN);
  }
}

}  // namespace

EndRequests::EndRequests(std::function<void(bool afterSignal)> save,
                         std::function<bool(bool mayAsk)> end)
    : save_(std::move(save)),
      end_(std::move(end)),
      signals_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      notifier_(signals_.Get(), QSocketNotifier::Read) {
  // The handler writes to this descriptor, so it is set before the handlers are installed.
  signalCounter = signals_.Get();
  HandleEndSignals(CountSignal);
  retry_.setSingleShot(true);
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { TakeSignal(); });
  QObject::connect(&retry_, &QTimer::timeout, [this] { EndWhenNoDialogIsOpen(); });
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &notifier_,
                   [this](QSessionManager& session) {
                     RunGuarded([this] { save_(/*afterSignal=*/false); });
                     const bool mayAsk = !qApp->activeModalWidget() && session.allowsInteraction();
                     if (mayAsk && !End(/*mayAsk=*/true)) session.cancel();
                   });
}

EndRequests::~EndRequests() { HandleEndSignals(SIG_DFL); }

void EndRequests::TakeSignal() {
  eventfd_t count = 0;
  // Reading takes the whole count and sets it to 0, so three signals that arrive together cause
  // one save.
  eventfd_read(signals_.Get(), &count);
  RunGuarded([this] { save_(/*afterSignal=*/true); });
  // While end_ runs, a further signal only saves and does not start a second end.
  if (!ending_) EndWhenNoDialogIsOpen();
}

// A cancelled dialog's caller goes on only when this has returned to the loop.
void EndRequests::EndWhenNoDialogIsOpen() {
  QWidget* open = QApplication::activePopupWidget();
  if (!open) open = QApplication::activeModalWidget();
  if (!open) {
    End(/*mayAsk=*/false);
    return;
  }
  // With two nested dialogs, the first pass closes the inner one, the next the outer one, and the
  // third calls End.
  retry_.start(kRetryMs);
  open->close();
}

bool EndRequests::End(bool mayAsk) {
  const QScopedValueRollback<bool> ending(ending_, true);
  return end_(mayAsk);
}

}  // namespace nuvel
