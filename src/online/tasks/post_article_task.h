#pragma once

#include <string>

#include "core/files/file.h"
#include "online/outbox/msg_view.h"
#include "online/tasks/task.h"

namespace nuvel {

// Sends one message of the out-box, which an attachment can make several articles.
class PostArticleTask : public Task {
 public:
  PostArticleTask(DocMgr& docMgr, int record)
      : PostArticleTask(TaskKind::PostArticle, docMgr, record) {}
  ~PostArticleTask() override { Report(SendResult::NoResult); }

  // Builds the next article into the spool. False when there is none.
  bool PrepareNext();
  // The same after the server has taken one; with none left, the message counts as sent.
  bool NextPart();
  // As it goes on the wire.
  const File& Spool() const { return spool_; }

  void Abort() override { Report(SendResult::Failed); }

 protected:
  PostArticleTask(TaskKind kind, DocMgr& docMgr, int record)
      : Task(kind), message_(docMgr, record) {}

 private:
  virtual EnvelopeList* Envelope() { return nullptr; }
  void Report(SendResult result);

  MsgView message_;
  PartState partState_;
  File spool_;
  bool pending_ = true;
};

class SendMailTask : public PostArticleTask {
 public:
  SendMailTask(DocMgr& docMgr, int record) : PostArticleTask(TaskKind::SendMail, docMgr, record) {}

  bool HasAddress() const { return !envelope_.empty(); }
  // The sender of the prepared mail, then each of its recipients.
  std::string TakeAddress();

 private:
  EnvelopeList* Envelope() override { return &envelope_; }

  EnvelopeList envelope_;
};

}  // namespace nuvel
