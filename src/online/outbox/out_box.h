#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/set_n.h"
#include "core/documents/doc_mgr.h"
#include "core/files/blk_file.h"
#include "core/files/file_array.h"
#include "online/front_end.h"
#include "online/outbox/envelope.h"
#include "online/outbox/out_box_rec.h"

namespace nuvel {

class OutgoingMessage;
class StreamOwners;

enum class StoreMode { SendNow, SendLater, Hold };
enum class SendResult { Sent, Failed, NoResult };

// How far a task has come with its message. It starts empty, and only the out-box looks inside.
using PartState = std::shared_ptr<OutgoingMessage>;

// What one row of the out-box shows.
struct OutBoxItem {
  std::string subject;
  std::string recipients;
  int64_t time = 0;
  OutBoxStatus status = OutBoxStatus::Held;
  bool failed = false;
};

// The tasks that the out-box asks for, by record index. A request answers false when it was
// refused, and the user has then been told why.
class OutBoxTasks {
 public:
  virtual ~OutBoxTasks() = default;

  virtual bool PostArticle(int index) = 0;
  virtual bool SendMail(int index) = 0;
};

// Every message that the user has written and not deleted. An operation with an index that is out
// of range does nothing.
class OutBox : public Document {
 public:
  struct Place {
    uint32_t key = 0;
    int index = 0;
  };

  OutBox(DocMgr& docMgr, OutBoxTasks& tasks, ComposeWindows& windows);

  int Count() const { return index_.Count(); }
  // 0 when there is no such record.
  uint32_t KeyOf(int index) const { return Has(index) ? index_.Get(index).key : 0; }
  OutBoxItem ReadItem(int index);
  // Returns the key. `body` may be null.
  uint32_t ReadMessage(int index, MsgFields& fields, std::ostream* body);
  std::optional<int> Find(std::string_view text, int start);
  void OpenMessage(int index);

  // Key 0 stands for a new message, and `place` becomes where it lies as soon as it is on the disk.
  // Sets the Date of `fields`. Raises XError when the message cannot be written. Sent now while an
  // older text of it is going out, it is sent when that send has ended.
  void StoreMessage(bool mail, StoreMode mode, Place& place, MsgFields& fields,
                    const TextBuf& body);
  // Messages that are open in a compose window stay.
  void DeleteRecords(const SetN& indexes);

  void QueueRecord(int index);
  // Returns the number of records examined, or 0 when a server that is needed is not configured.
  int SendQueued();
  // Writes the next article or mail as it goes on the wire, with its final "." line; false when
  // there is none left. `envelope` is null for an article, and is filled anew for each mail. Raises
  // XError for a message that cannot be sent.
  bool BuildOutgoing(int index, std::ostream& out, EnvelopeList* envelope, PartState& state);
  // Never raises for NoResult.
  void SendDone(int index, SendResult result);

 private:
  bool Has(int index) const { return index >= 0 && index < Count(); }
  void HoldDamagedRecords();
  bool IsWaiting(int index) const;
  bool ServersAreConfigured() const;
  void PutRecord(int index, const OutBoxRec& record);
  void NotifyChanged(int index);
  Place Append(bool mail, StoreMode mode, const MsgFields& fields, const TextBuf& body);
  void Rewrite(StoreMode mode, Place& place, const MsgFields& fields, const TextBuf& body);
  // Whether the stored text was read to its end and `body`, empty before, took all of it.
  bool ReadForWindow(uint32_t key, MsgFields& fields, TextBuf& body);
  bool ReadsWhole(uint32_t key);
  void SendAfterStore(StoreMode mode, int index);
  PartState BeginSend(int index);
  // Judges every record's text, and keeps the blocks that they run through from new texts.
  StreamOwners Texts();
  bool MetAFreeBlock(const StreamOwners& owners, int index) const;
  // The record's text is its own, and ran into no block that the map called free.
  bool IsTrusted(const StreamOwners& owners, int index) const;
  bool IsRunIntoByAnother(const StreamOwners& owners, int index) const;
  void FreeTexts(const StreamOwners& owners, const SetN& deleted);
  void RecordResult(int index, SendResult result);

  DocMgr& docMgr_;
  OutBoxTasks& tasks_;
  ComposeWindows& windows_;
  FileArray<OutBoxRec> index_;
  BlkFile texts_;
  // The records whose task is queued or running.
  SetN beingSent_;
  // Those of them whose text is newer than what their task knows.
  SetN superseded_;
  // Those of them whose newer text is to be sent as soon as the older has gone.
  SetN sendAgain_;
};

// Both services must outlive every view of the out-box.
class OutBoxIndexEntry : public DocIndexEntry {
 public:
  OutBoxIndexEntry(OutBoxTasks& tasks, ComposeWindows& windows)
      : DocIndexEntry(DOC_OUTBOX), tasks_(tasks), windows_(windows) {}

  std::unique_ptr<Document> Create(DocMgr& docMgr, const DocId& id) override;

 private:
  OutBoxTasks& tasks_;
  ComposeWindows& windows_;
};

}  // namespace nuvel
