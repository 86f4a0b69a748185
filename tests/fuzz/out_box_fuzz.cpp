// The out-box files, damaged: listing, reading, searching, sending, deleting, storing and storing
// again either work or are refused with the program's own error. Whatever the damage, what goes on
// the wire was read whole, and a message stored afterwards lies in blocks of its own, reads back
// whole under its own record, changes no other message and is trusted on the next open.

#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

#include "core/files/stream_file.h"
#include "core/grammar/msg_fields.h"
#include "core/text/text_buf.h"
#include "fuzz/fuzz_support.h"
#include "online/outbox/envelope.h"
#include "online/outbox/msg_view.h"

namespace nuvel {
namespace {

constexpr const char* kTexts = "outbox.dat";
constexpr const char* kFreshAddress = "fresh@example.org";

[[noreturn]] void Fail(const char* what, int index) {
  fprintf(stderr, "Out-box fault: %s (record %d)\n", what, index);
  __builtin_trap();
}

// A held message names an attachment that is not there, so that sending it is refused.
int Store(DocMgr& docMgr, FIELD destination, std::string_view value, std::string_view body,
          StoreMode mode = StoreMode::Hold) {
  MsgFields fields;
  fields.Set(destination, value);
  fields.Set(FIELD::Subject, "A subject");
  if (mode == StoreMode::Hold) fields.Set(FIELD::XAttachment, "/tmp/a file\r\nwith a line end");
  TextBuf text;
  text.Append(body);
  MsgView message(docMgr, 0, 0);
  message.StoreMessage(destination == FIELD::To, mode, fields, text);
  return message.Index();
}

void StoreMessages(FuzzedEngine& engine) {
  Store(engine.docMgr, FIELD::Newsgroups, "a.one,b.two", "A line.\r\n.\r\n..two\r\n",
        StoreMode::SendLater);
  Store(engine.docMgr, FIELD::To, "Ann <ann@example.org>, bob@example.org",
        "Mail.\r\n" + std::string(600, 'm'), StoreMode::SendLater);
  Store(engine.docMgr, FIELD::Newsgroups, "c.three", std::string(3000, 'x'));
}

constexpr std::string_view kFreshLine = "fresh line";

// Stored again, a message leaves every block that another message's text runs through as it is.
void StoreAgain(DocMgr& docMgr, int index) {
  MsgFields fields;
  fields.Set(FIELD::Newsgroups, "d.four");
  fields.Set(FIELD::Subject, "Again");
  TextBuf text;
  text.Append("Again.\r\n");
  MsgView message(docMgr, index);
  message.StoreMessage(false, StoreMode::Hold, fields, text);
}

// Three blocks of lines that no other message holds.
std::string FreshBody() {
  std::string body;
  for (int line = 0; body.size() < 1300; ++line) {
    body += std::string(kFreshLine) + " " + std::to_string(line) + "\r\n";
  }
  return body;
}

// As a reader of the message sees it, read as far as it goes.
std::string TextOf(OutBox& box, int index) {
  MsgFields fields;
  std::ostringstream body;
  box.ReadMessage(index, fields, &body);
  return fields.Value(FIELD::Subject) + "\n" + fields.Value(FIELD::To) + "\n" + body.str();
}

// The whole wire text, or none when the out-box refused the message.
std::optional<std::string> Wire(OutBox& box, int index, bool mail, SendResult result) {
  std::ostringstream out;
  EnvelopeList envelope;
  PartState state;
  std::optional<std::string> wire;
  UntilRefused([&] {
    while (box.BuildOutgoing(index, out, mail ? &envelope : nullptr, state)) {
    }
    wire = out.str();
  });
  box.SendDone(index, result);
  return wire;
}

// Read from the disk, past the out-box, which writes a text through before its record. No stored
// message is empty.
bool IsStoredWhole(uint32_t key) {
  BlkFile texts(kTexts);
  IStreamFile stream(texts, key);
  const size_t length = stream.Length();
  return length > 0 && stream.Read(SIZE_MAX).size() == length && !stream.IsCut();
}

std::set<BlockNumber> BlocksOf(BlkFile& texts, uint32_t key) {
  const std::vector<BlockNumber> behind = StreamFile::BlocksBehind(texts, key);
  std::set<BlockNumber> blocks(behind.begin(), behind.end());
  blocks.insert(key);
  return blocks;
}

void SendEach(OutBox& box) {
  for (int index = 0; index < box.Count(); ++index) {
    const bool mail = box.ReadItem(index).recipients.find('@') != std::string::npos;
    TextOf(box, index);
    if (Wire(box, index, mail, SendResult::Failed) && !IsStoredWhole(box.KeyOf(index))) {
      Fail("a text that cannot be read whole went on the wire", index);
    }
  }
}

bool HoldsAFreshLine(OutBox& box, int index) {
  return TextOf(box, index).find(kFreshLine) != std::string::npos;
}

// The damage may have put such lines in a message already.
void CheckTheFreshMessage(OutBox& box, int fresh, const std::vector<bool>& heldFreshLines) {
  const std::string body = FreshBody();
  if (TextOf(box, fresh).find(body) == std::string::npos) Fail("it does not read back", fresh);
  const std::optional<std::string> wire = Wire(box, fresh, true, SendResult::NoResult);
  if (!wire || wire->find("fresh line 1\r\n") == std::string::npos) Fail("it is not sent", fresh);

  BlkFile texts(kTexts);
  const std::set<BlockNumber> blocks = BlocksOf(texts, box.KeyOf(fresh));
  for (int index = 0; index < fresh; ++index) {
    if (!heldFreshLines[index] && HoldsAFreshLine(box, index)) {
      Fail("another message holds the new one's text", index);
    }
    for (const BlockNumber block : BlocksOf(texts, box.KeyOf(index))) {
      if (blocks.contains(block)) Fail("a block serves two messages", index);
    }
  }
}

// A binary file inserted as text brings NULs, and a run of them filling a block would read as one
// that a cut file lost: the stored text leaves them out, and the message is sent.
void CheckATextThatHeldNuls(DocMgr& docMgr, OutBox& box) {
  const std::string body = "Head.\r\n" + std::string(1100, '\0') + "Tail.\r\n";
  const int index = Store(docMgr, FIELD::To, kFreshAddress, body, StoreMode::SendLater);
  const std::optional<std::string> wire = Wire(box, index, true, SendResult::NoResult);
  if (!wire || wire->find("Head.\r\nTail.\r\n") == std::string::npos) {
    Fail("a text that held NULs is not sent", index);
  }
}

void Use(DocMgr& docMgr) {
  std::optional<OutBoxView> view(docMgr);
  OutBox& box = view->GetOutBox();
  SendEach(box);
  box.Find("line", 0);
  box.DeleteRecords(SetN::Of({0}));
  if (box.Count() > 0) UntilRefused([&] { StoreAgain(docMgr, 0); });
  Store(docMgr, FIELD::To, "carl@example.org", "New.\r\n");

  std::vector<bool> heldFreshLines;
  for (int index = 0; index < box.Count(); ++index) {
    heldFreshLines.push_back(HoldsAFreshLine(box, index));
  }
  const int fresh = Store(docMgr, FIELD::To, kFreshAddress, FreshBody(), StoreMode::SendLater);
  CheckTheFreshMessage(box, fresh, heldFreshLines);
  CheckATextThatHeldNuls(docMgr, box);

  view.reset();
  view.emplace(docMgr);
  const OutBoxItem item = view->GetOutBox().ReadItem(fresh);
  if (item.recipients != kFreshAddress || item.failed) Fail("it is held after a new open", fresh);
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
