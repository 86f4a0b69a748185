#include <sstream>

#include "core/settings/settings.h"
#include "online/outbox/msg_view.h"
#include "online/outbox/outgoing_message.h"
#include "online/outbox/stored_message.h"
#include "online/tasks/server_checks.h"
#include "platform/system/clock.h"

// The out-box's part in a send, from queueing the task to recording its verdict.
namespace nuvel {

bool OutBox::IsWaiting(int index) const {
  return index_.Get(index).status == OutBoxStatus::Queued && !beingSent_.Contains(index);
}

bool OutBox::ServersAreConfigured() const {
  for (int index = 0; Has(index); ++index) {
    if (!IsWaiting(index)) continue;
    if (!(index_.Get(index).mail ? CheckMailServer() : CheckNewsServer())) return false;
  }
  return true;
}

int OutBox::SendQueued() {
  if (!ServersAreConfigured()) return 0;
  const int examined = Count();
  for (int index = 0; Has(index); ++index) {
    if (IsWaiting(index)) QueueRecord(index);
  }
  return examined;
}

void OutBox::QueueRecord(int index) {
  if (!Has(index) || beingSent_.Contains(index)) return;
  // A refusal shows a message box, behind which other records may be deleted.
  const MsgView message(docMgr_, index);
  beingSent_.Add(index);
  NotifyChanged(index);
  try {
    if (index_.Get(index).mail ? tasks_.SendMail(index) : tasks_.PostArticle(index)) return;
  } catch (...) {
    SendDone(message.Index(), SendResult::NoResult);
    throw;
  }
  SendDone(message.Index(), SendResult::NoResult);
}

bool OutBox::BuildOutgoing(int index, std::ostream& out, EnvelopeList* envelope, PartState& state) {
  if (!Has(index)) return false;
  if (!state) state = BeginSend(index);
  if (!state || !state->WriteNext(out)) return false;
  if (envelope) *envelope = state->Envelope();
  return true;
}

// Null for a message that the user has put on hold while its task was waiting.
PartState OutBox::BeginSend(int index) {
  OutBoxRec record = index_.Get(index);
  if (superseded_.Contains(index) && record.status != OutBoxStatus::Queued) return nullptr;
  superseded_.Remove(index);
  sendAgain_.Remove(index);
  MsgFields fields;
  std::ostringstream body;
  ReadWholeStoredMessage(texts_, record.key, fields, body);
  record.time = Clock::Get().UtcSeconds();
  PutRecord(index, record);
  return std::make_shared<OutgoingMessage>(docMgr_, record.mail, fields, body.str(), record.time);
}

void OutBox::SendDone(int index, SendResult result) {
  if (!Has(index)) return;
  const bool isAboutStoredText = !superseded_.Contains(index);
  // A send that was broken off says nothing of the newer text, which then waits for the user.
  const bool sendsNewerText = sendAgain_.Contains(index) && result != SendResult::NoResult;
  beingSent_.Remove(index);
  superseded_.Remove(index);
  sendAgain_.Remove(index);
  NotifyChanged(index);
  if (result != SendResult::NoResult && isAboutStoredText) RecordResult(index, result);
  if (sendsNewerText) QueueRecord(index);
}

// A message that cannot be deleted, being open in a window, is at least never sent again.
void OutBox::RecordResult(int index, SendResult result) {
  OutBoxRec record = index_.Get(index);
  record.failed = result == SendResult::Failed;
  record.status = record.failed ? OutBoxStatus::Queued : OutBoxStatus::Sent;
  PutRecord(index, record);
  if (!record.failed && !GetIntSetting(SettingId::MessageSaveSentMessages)) {
    DeleteRecords(SetN::Of({index}));
  }
}

}  // namespace nuvel
