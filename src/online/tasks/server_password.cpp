#include "online/tasks/server_password.h"

#include <utility>

#include "core/settings/settings.h"
#include "online/front_end.h"

namespace nuvel {

const std::optional<std::string>& ServerPassword::Known() {
  if (!password_ && !savedRefused_ && GetIntSetting(SettingId::ProfileSavePassword)) {
    password_ = GetScrambledSetting(SettingId::ProfilePassword);
  }
  return password_;
}

Subscription ServerPassword::Ask(Answer::Handler handler) {
  if (!std::exchange(asking_, true)) mailbox_.Post([this] { RunDialog(); });
  return answer_.Subscribe(std::move(handler));
}

void ServerPassword::RunDialog() {
  std::optional<std::string> typed;
  RunGuarded([&] { typed = frontEnd_.AskPassword(); });
  asking_ = false;
  password_ = typed;
  if (typed && GetIntSetting(SettingId::ProfileSavePassword)) {
    SetScrambledSetting(SettingId::ProfilePassword, *typed);
    savedRefused_ = false;
  }
  answer_.Send(typed);
}

}  // namespace nuvel
