#include "online/tasks/server_checks.h"

#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/settings/settings.h"

namespace nuvel {
namespace {

bool CheckServer(SettingId server, std::string_view kind) {
  if (!TrimBlanks(GetStringSetting(server)).empty()) return true;
  MessageBoxFmt(MB_ICONEXCLAMATION, {},
                "You must use the Preferences dialog to specify %s before you can perform this "
                "operation.",
                kind);
  return false;
}

}  // namespace

bool CheckNewsServer() { return CheckServer(SettingId::ServersNewsServer, "a News Server"); }
bool CheckMailServer() { return CheckServer(SettingId::ServersMailServer, "an Email Server"); }

}  // namespace nuvel
