#include "toolkit/dialogs/tip_bars.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>

#include "core/base/strings.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/dialog_layout.h"
#include "toolkit/dialogs/status_text.h"
#include "toolkit/dialogs/tool_tip.h"

namespace nuvel {
namespace {

constexpr size_t kMaxHintLength = 199;
constexpr int kMessageIndent = 4;

struct HintParts {
  std::string_view status;
  std::string_view tip;
};

HintParts Split(std::string_view hint) {
  hint = hint.substr(0, kMaxHintLength);
  const size_t end = hint.find('\n');
  if (end == std::string_view::npos) return {hint, {}};
  return {hint.substr(0, end), hint.substr(end + 1)};
}

}  // namespace

TTipControlBar::TTipControlBar(QWidget* parent) : QToolBar(parent), tip_(new TToolTip(this)) {
  setAccessibleName("Tool Bar");
  setMovable(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void TTipControlBar::AddButton(QAction* action, int commandId) {
  addAction(action);
  QWidget* button = widgetForAction(action);
  SetControlId(button, commandId);
  const std::string hint = LoadResString(commandId);
  button->setAccessibleName(ToQt(Split(hint).tip));
  button->setAccessibleDescription(ToQt(Split(hint).status));
  button->installEventFilter(this);
}

bool TTipControlBar::TipText(Hint text) {
  if (!text) tip_->Hide();
  if (!text || !inMouseMove_) return false;
  tip_->SetText(*text);
  return true;
}

void TTipControlBar::HideTip() { tip_->Reset(); }

bool TTipControlBar::event(QEvent* event) {
  if (event->type() == QEvent::Leave || event->type() == QEvent::WindowDeactivate) HideTip();
  return QToolBar::event(event);
}

bool TTipControlBar::eventFilter(QObject* button, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      // Some window systems say so again when the tip goes.
      if (std::exchange(pointedAt_, button) == button) return false;
      PointAt(LoadResString(ControlId(static_cast<QWidget*>(button))));
      return false;
    case QEvent::Leave:
      pointedAt_ = nullptr;
      PointAt(std::nullopt);
      return false;
    case QEvent::MouseButtonPress:
      HideTip();
      return false;
    case QEvent::ToolTip:
    case QEvent::StatusTip:
      return true;  // Qt's own would come on top of ours.
    default:
      return false;
  }
}

void TTipControlBar::PointAt(Hint hint) {
  const QScopedValueRollback moving(inMouseMove_, true);
  if (receiver_) receiver_(hint);
}

TTipStatusBar::TTipStatusBar(TTipControlBar& partner, QWidget* parent)
    : QStatusBar(parent), partner_(partner), area_(new StatusText(kMessageIndent)) {
  setAccessibleName("Status Bar");
  addWidget(area_, 1);
  partner.SetHintReceiver([self = QPointer<QStatusBar>(this), this](Hint hint) {
    if (self) SetHintText(hint);
  });
}

void TTipStatusBar::SetMessageText(std::string_view text) {
  message_ = OnOneLine(text);
  Refresh();
}

void TTipStatusBar::SetHintText(Hint hint) {
  if (!hint) {
    partner_.TipText(std::nullopt);
    hint_.reset();
  } else if (const HintParts parts = Split(*hint); !partner_.TipText(parts.tip)) {
    hint_ = parts.status;
  }
  Refresh();
}

std::string TTipStatusBar::ShownText() const { return FromQt(area_->Text()); }

QLabel* TTipStatusBar::AddField(int characters, std::string_view text) {
  QLabel* field = ui::Text(text);
  field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  field->setAlignment(Qt::AlignCenter);
  addPermanentWidget(field);
  ui::Wide(field, characters + 2);
  return field;
}

void TTipStatusBar::Refresh() { area_->SetText(ToQt(hint_.value_or(message_))); }

}  // namespace nuvel
