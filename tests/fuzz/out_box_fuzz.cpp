// The out-box files, damaged: listing, reading, searching, sending, deleting and storing either
// work or are refused with the program's own error.

#include <sstream>

#include "core/grammar/msg_fields.h"
#include "core/text/text_buf.h"
#include "fuzz/fuzz_support.h"
#include "online/outbox/envelope.h"
#include "online/outbox/msg_view.h"

namespace nuvel {
namespace {

void Store(DocMgr& docMgr, FIELD destination, std::string_view value, std::string_view body) {
  MsgFields fields;
  fields.Set(destination, value);
  fields.Set(FIELD::Subject, "A subject");
  fields.Set(FIELD::XAttachment, "/tmp/a file\r\nwith a line end");
  TextBuf text;
  text.Append(body);
  MsgView(docMgr, 0, 0).StoreMessage(destination == FIELD::To, StoreMode::Hold, fields, text);
}

void StoreMessages(FuzzedEngine& engine) {
  Store(engine.docMgr, FIELD::Newsgroups, "a.one,b.two", "A line.\r\n.\r\n..two\r\n");
  Store(engine.docMgr, FIELD::To, "Ann <ann@example.org>, bob@example.org", "Mail.\r\n");
  Store(engine.docMgr, FIELD::Newsgroups, "c.three", std::string(3000, 'x'));
}

void Send(OutBox& box, int index, bool mail) {
  std::ostringstream out;
  EnvelopeList envelope;
  PartState state;
  while (box.BuildOutgoing(index, out, mail ? &envelope : nullptr, state)) out.str({});
  box.SendDone(index, SendResult::Failed);
}

void Use(DocMgr& docMgr) {
  const OutBoxView view(docMgr);
  OutBox& box = view.GetOutBox();
  for (int index = 0; index < box.Count(); ++index) {
    const bool mail = box.ReadItem(index).recipients.find('@') != std::string::npos;
    MsgFields fields;
    std::ostringstream body;
    box.ReadMessage(index, fields, &body);
    UntilRefused([&] { Send(box, index, mail); });
  }
  box.Find("line", 0);
  box.DeleteRecords(SetN::Of({0}));
  Store(docMgr, FIELD::To, "carl@example.org", "New.\r\n");
}

bool IsOutBoxFile(const std::string& name) { return name.starts_with("outbox."); }

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  FuzzedDataProvider input(data, size);
  UseDamaged(MadeOnce(StoreMessages), IsOutBoxFile, input,
             [](FuzzedEngine& engine) { Use(engine.docMgr); });
  return 0;
}
