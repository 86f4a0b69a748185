#pragma once

#include "online/outbox/out_box.h"

namespace nuvel {

class OutBoxView : public View {
 public:
  explicit OutBoxView(DocMgr& docMgr) : View(docMgr, OutBoxDocId()) {}

  OutBox& GetOutBox() const { return static_cast<OutBox&>(*GetDocument()); }
  int SendQueued() { return GetOutBox().SendQueued(); }
};

// Names one message of the out-box, and follows it when other records come and go.
class MsgView : public OutBoxView {
 public:
  // Key 0 is a message that has never been stored.
  MsgView(DocMgr& docMgr, uint32_t key, int index) : OutBoxView(docMgr), place_{key, index} {}
  // The stored message at this index.
  MsgView(DocMgr& docMgr, int index)
      : OutBoxView(docMgr), place_{GetOutBox().KeyOf(index), index} {}

  uint32_t Key() const { return place_.key; }
  // -1 once the record is gone.
  int Index() const { return place_.index; }

  void StoreMessage(bool mail, StoreMode mode, MsgFields& fields, const TextBuf& body) {
    GetOutBox().StoreMessage(mail, mode, place_, fields, body);
  }
  bool BuildOutgoing(std::ostream& out, EnvelopeList* envelope, PartState& state) {
    return GetOutBox().BuildOutgoing(place_.index, out, envelope, state);
  }
  void SendDone(SendResult result) { GetOutBox().SendDone(place_.index, result); }

  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;

 private:
  OutBox::Place place_;
};

}  // namespace nuvel
