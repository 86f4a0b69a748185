// Posting articles and sending mail.

#include "core/base/format.h"
#include "online/net/win_sock_session.h"
#include "online/tasks/conversation.h"
#include "online/tasks/post_article_task.h"
#include "online/tasks/task_mgr_x.h"

namespace nuvel {

using enum ConnectionState;

// False, with the task finished, when the message has left the out-box meanwhile.
bool Conversation::PrepareMessage(std::string_view status) {
  connection_.SetStatus(status, StatusKind::Blocking);
  if (Current<PostArticleTask>().PrepareNext()) return true;
  connection_.SetStatus({}, StatusKind::Final);
  connection_.FinishTask();
  return false;
}

void Conversation::StartPost() {
  if (PrepareMessage("Posting article.")) SendCommand(SendingPostCmd, "POST");
}

void Conversation::SendArticle() { SendSpool(SendingMsg); }

void Conversation::ArticleAccepted() {
  if (Current<PostArticleTask>().NextPart()) return SendCommand(SendingPostCmd, "POST");
  connection_.SetStatus("Finished posting article.", StatusKind::Final);
  connection_.FinishTask();
}

void Conversation::StartMail() {
  if (!PrepareMessage("Sending email.")) return;
  if (mailTransactionOpen_) return SendCommand(SendingSMTPHelo, "RSET");
  if (heloSent_) return SendMailFrom();
  const std::string host = GetLocalHostName();
  SendCommand(SendingSMTPHelo, FormatString("HELO %.400s", host.empty() ? "unknown" : host));
}

void Conversation::MailServerReady() {
  heloSent_ = true;
  SendMailFrom();
}

void Conversation::SendMailFrom() {
  mailTransactionOpen_ = true;
  SendCommand(SendingMailFrom,
              FormatString("MAIL From: %.400s", Current<SendMailTask>().TakeAddress()));
}

void Conversation::SendRecipientOrData() {
  auto& task = Current<SendMailTask>();
  if (!task.HasAddress()) return SendCommand(SendingData, "DATA");
  SendCommand(SendingRcptTo, FormatString("RCPT To: %.400s", task.TakeAddress()));
}

void Conversation::SendMailBody() { SendSpool(SendingMailBody); }

void Conversation::MailAccepted() {
  mailTransactionOpen_ = false;
  if (Current<SendMailTask>().NextPart()) return SendMailFrom();
  connection_.SetStatus("Finished sending email.", StatusKind::Final);
  connection_.FinishTask();
}

}  // namespace nuvel
