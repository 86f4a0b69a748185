#pragma once

#include <QStatusBar>
#include <QToolBar>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLabel;

// A command's hint is one string: what the status bar shows, "\n", and what its tip shows.
namespace nuvel {

class StatusText;
class TToolTip;

using Hint = std::optional<std::string_view>;

// The tool bar. Buttons are added with AddButton, separators with addSeparator.
class TTipControlBar : public QToolBar {
 public:
  explicit TTipControlBar(QWidget* parent);

  // The hint is the string resource of the command.
  void AddButton(QAction* action, int commandId);
  // Told of the hint of the button that the pointer enters, and of none when it leaves.
  void SetHintReceiver(std::function<void(Hint)> receiver) { receiver_ = std::move(receiver); }
  // True when the text became the tip, which it does only when one of the buttons asked for it.
  bool TipText(Hint text);
  void HideTip();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* button, QEvent* event) override;

 private:
  void PointAt(Hint hint);

  TToolTip* tip_;
  std::function<void(Hint)> receiver_;
  const QObject* pointedAt_ = nullptr;
  bool inMouseMove_ = false;
};

// The status bar: a message, which a hint covers for a while, and fields on the right.
class TTipStatusBar : public QStatusBar {
 public:
  TTipStatusBar(TTipControlBar& partner, QWidget* parent);

  // Shown as plain text on one line.
  void SetMessageText(std::string_view text);
  void SetHintText(Hint hint);
  // The hint, or else the message.
  std::string ShownText() const;
  // A recessed field of plain text, to the right of those before it.
  QLabel* AddField(int characters, std::string_view text);

 private:
  void Refresh();

  TTipControlBar& partner_;
  StatusText* area_;
  std::string message_;
  std::optional<std::string> hint_;
};

}  // namespace nuvel
