#include "online/tasks/connection_slot.h"

#include "online/net/win_sock_session.h"

namespace nuvel {
namespace {

constexpr SlotProfile NewsProfile(std::string_view logName) {
  return {logName,
          SettingId::ServersNewsServer,
          "nntp",
          SettingId::ServersNNTPPort,
          SettingId::OnlineAutoDisconnect,
          SettingId::OnlineNoActivityTimeout};
}

constexpr SlotProfile kMailProfile = {"MAIL",
                                      SettingId::ServersMailServer,
                                      "smtp",
                                      SettingId::ServersSMTPPort,
                                      SettingId::OnlineMailAutoDisconnect,
                                      SettingId::OnlineMailNoActivityTimeout};

constexpr SlotProfile kProfiles[kSlotCount] = {NewsProfile("BACK"), kMailProfile,
                                               NewsProfile("FORG"), NewsProfile("IDLE")};

}  // namespace

const SlotProfile& ProfileOf(ConnectionSlot slot) { return kProfiles[static_cast<int>(slot)]; }

int SlotProfile::ChoosePort() const {
  const int configured = GetIntSetting(port);
  if (configured != GetSettingEntry(port).intDefault) return configured;
  return GetServicePort(service).value_or(configured);
}

}  // namespace nuvel
