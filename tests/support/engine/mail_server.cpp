/*
 * Starts a mail server process and turns its flat reply into mails.
 */
#include "support/engine/mail_server.h"

#include "core/base/strings.h"
#include "core/settings/settings.h"

namespace nuvel {

MailServer::MailServer() : process_("mail", {}) {}

void MailServer::UseInSettings() const {
  SetStringSetting(SettingId::ServersMailServer, "127.0.0.1");
  SetIntSetting(SettingId::ServersSMTPPort, Port());
}

std::vector<ReceivedMail> MailServer::Mails() {
  const ServerProcess::Fields fields = process_.Ask("mails");
  std::vector<ReceivedMail> mails;
  // Three fields make a mail: sender, recipients parted by spaces, and text. An incomplete group
  // at the end is ignored, so seven fields give two mails.
  for (size_t at = 0; at + 2 < fields.size(); at += 3) {
    const auto recipients = SplitWords(fields[at + 1], " ");
    mails.push_back({fields[at], {recipients.begin(), recipients.end()}, fields[at + 2]});
  }
  return mails;
}

}  // namespace nuvel
