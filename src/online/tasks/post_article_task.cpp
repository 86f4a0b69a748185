#include "online/tasks/post_article_task.h"

#include <utility>

#include "core/base/message_box.h"
#include "core/files/file_stream.h"

namespace nuvel {

bool PostArticleTask::PrepareNext() {
  const HourGlass waiting;
  // Emptying cannot fail for want of room, so a full disk does not undo a message that was sent.
  if (spool_.IsOpen()) {
    spool_.Truncate(0);
  } else {
    spool_ = File::Temporary();
  }
  OFileStream out(spool_);
  const bool built = message_.BuildOutgoing(out, Envelope(), partState_);
  out.flush();
  return built;
}

bool PostArticleTask::NextPart() {
  if (PrepareNext()) return true;
  Report(SendResult::Sent);
  return false;
}

void PostArticleTask::Report(SendResult result) {
  if (std::exchange(pending_, false)) message_.SendDone(result);
}

std::string SendMailTask::TakeAddress() {
  std::string address = std::move(envelope_.front());
  envelope_.pop_front();
  return address;
}

}  // namespace nuvel
