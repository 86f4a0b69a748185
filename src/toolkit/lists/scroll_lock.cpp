#include "toolkit/lists/scroll_lock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <utility>

namespace nuvel {
namespace {

class ScrollLockWatcher : public QObject {
 public:
  explicit ScrollLockWatcher(QObject* application) : QObject(application) {
    application->installEventFilter(this);
  }

  bool IsOn() const { return on_; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) press_ = nullptr;
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      // A press that a widget leaves goes on to its parents, and counts only once.
      const bool isNewPress = std::exchange(press_, event) != event;
      if (key->key() == Qt::Key_ScrollLock && !key->isAutoRepeat() && isNewPress) on_ = !on_;
    }
    return false;
  }

 private:
  const QEvent* press_ = nullptr;
  bool on_ = false;
};

}  // namespace

bool IsScrollLockOn() {
  static QPointer<ScrollLockWatcher> watcher;
  if (!watcher) watcher = new ScrollLockWatcher(QCoreApplication::instance());
  return watcher->IsOn();
}

}  // namespace nuvel
