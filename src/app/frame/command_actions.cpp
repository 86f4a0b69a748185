#include "app/frame/command_actions.h"

#include <QAction>
#include <QWidget>

#include "platform/desktop/accelerators.h"
#include "platform/desktop/command_target.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/event_loop.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

// The key is only shown: it is the accelerator table of the focused window that acts on it.
QString WithKey(int id, std::string_view text) {
  const std::string_view key = AcceleratorText(id);
  if (key.empty() || text.find('\t') != std::string_view::npos) return ToQt(text);
  return ToQt(text) + '\t' + ToQt(key);
}

}  // namespace

CommandActions::CommandActions(QWidget* owner, std::function<QWidget*()> origin)
    : owner_(owner), origin_(std::move(origin)) {}

QAction* CommandActions::Add(int id, std::string_view text) {
  Item& item = commands_[id];
  if (item.action) return item.action;
  item.text = WithKey(id, text);
  item.action = new QAction(item.text, owner_);
  item.action->setData(id);
  item.action->setStatusTip(ToQt(LoadResString(id)).section('\n', 0, 0));
  item.action->setIconVisibleInMenu(false);
  QObject::connect(item.action, &QAction::triggered, owner_, [this, id] {
    RunGuarded([&] { SendCommand(origin_(), id); });
    RequestIdle();
  });
  return item.action;
}

void CommandActions::Update(const QWidget& holder) const {
  for (const QAction* action : holder.actions()) {
    if (const int id = action->data().toInt()) Update(id);
  }
}

void CommandActions::Update(int id) const {
  const Item& item = commands_.at(id);
  const CommandState state = QueryCommand(origin_(), id);
  item.action->setEnabled(state.enabled);
  item.action->setCheckable(state.checked.has_value());
  item.action->setChecked(state.checked.value_or(false));
  item.action->setText(state.text ? WithKey(id, *state.text) : item.text);
}

}  // namespace nuvel
