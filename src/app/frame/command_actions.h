#pragma once

#include <QString>
#include <functional>
#include <map>
#include <string_view>

class QAction;
class QWidget;

namespace nuvel {

// One action for each command, shared by the menus and the tool bar. Its data is the command's id.
class CommandActions {
 public:
  // `origin` names the widget to which a command is offered first.
  CommandActions(QWidget* owner, std::function<QWidget*()> origin);

  // The first call for a command gives it its text.
  QAction* Add(int id, std::string_view text);
  QAction* Get(int id) const { return commands_.at(id).action; }
  // Runs the enablers of the commands that a menu or tool bar holds.
  void Update(const QWidget& holder) const;

 private:
  struct Item {
    QAction* action = nullptr;
    QString text;
  };

  void Update(int id) const;

  QWidget* owner_;
  std::function<QWidget*()> origin_;
  std::map<int, Item> commands_;
};

}  // namespace nuvel
