#pragma once

#include <string>
#include <vector>

#include "support/engine/server_process.h"

namespace nuvel {

struct ReceivedMail {
  // The envelope's addresses, without angle brackets.
  std::string sender;
  std::vector<std::string> recipients;
  // Header, empty line and body, with CR LF and without dot-stuffing.
  std::string text;
};

// A private aiosmtpd on loopback for as long as it lives. It takes every mail, but answers 550 to a
// recipient whose address begins with "nobody".
class MailServer {
 public:
  MailServer();

  int Port() const { return process_.Port(); }
  // Makes this the mail server of the settings.
  void UseInSettings() const;
  // All so far, the oldest first.
  std::vector<ReceivedMail> Mails();

 private:
  ServerProcess process_;
};

}  // namespace nuvel
