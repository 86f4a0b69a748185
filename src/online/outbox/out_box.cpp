#include "online/outbox/out_box.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "core/documents/list_mapper.h"
#include "core/files/stream_file.h"
#include "core/files/stream_owners.h"
#include "core/text/string_finder.h"
#include "core/text/text_buf.h"
#include "online/outbox/outgoing_message.h"
#include "online/outbox/stored_message.h"
#include "platform/system/clock.h"

namespace nuvel {
namespace {

constexpr const char* kIndexFile = "outbox.idx";
constexpr const char* kTextFile = "outbox.dat";

// An out-box record keeps no length of its text.
std::vector<NamedStream> TextsOf(const std::vector<OutBoxRec>& records) {
  std::vector<NamedStream> texts;
  texts.reserve(records.size());
  for (const OutBoxRec& record : records) texts.push_back({record.key, std::nullopt});
  return texts;
}

OutBoxStatus StatusAfterStore(StoreMode mode, OutBoxStatus before) {
  if (mode != StoreMode::Hold) return OutBoxStatus::Queued;
  return before == OutBoxStatus::Sent ? OutBoxStatus::Sent : OutBoxStatus::Held;
}

// Whether the buffer, which holds no text yet, took all of `text`.
bool TakesWhole(TextBuf& buffer, std::string_view text) {
  if (text.empty()) return true;
  buffer.Append(text);
  return buffer.Length() == std::ssize(text);
}

void AppendEncoded(std::string& bytes, const OutBoxRec& record) {
  bytes.resize(bytes.size() + OutBoxRec::kSize);
  record.Encode(&bytes[bytes.size() - OutBoxRec::kSize]);
}

}  // namespace

OutBox::OutBox(DocMgr& docMgr, OutBoxTasks& tasks, ComposeWindows& windows)
    : docMgr_(docMgr),
      tasks_(tasks),
      windows_(windows),
      index_(kIndexFile, OpenMode::Update, kPrivateFile),
      texts_(kTextFile, kPrivateFile) {
  HoldDamagedRecords();
}

// A record that cannot be trusted with its text may name a private mail that it would post, or
// blocks where the next text would land. It goes out only once the user has stored it again, which
// gives it a text of its own; and every block that its text runs through is kept from new texts
// until then, whatever the map says.
void OutBox::HoldDamagedRecords() {
  const std::vector<OutBoxRec> records = index_.GetRange(0, Count());
  const StreamOwners owners(texts_, TextsOf(records));
  bool held = false;
  for (int index = 0; index < std::ssize(records); ++index) {
    if (IsTrusted(owners, index) || records[index].status != OutBoxStatus::Queued) continue;
    OutBoxRec record = records[index];
    record.status = OutBoxStatus::Held;
    record.failed = true;
    index_.Put(index, record);
    held = true;
  }
  if (held) index_.Sync();
}

OutBoxItem OutBox::ReadItem(int index) {
  if (!Has(index)) return {};
  const OutBoxRec record = index_.Get(index);
  MsgFields fields;
  ReadStoredMessage(texts_, record.key, fields, nullptr);
  return {.subject = fields.Value(FIELD::Subject),
          .recipients = fields.Value(record.mail ? FIELD::To : FIELD::Newsgroups),
          .time = record.time,
          .status = beingSent_.Contains(index) ? OutBoxStatus::Sending : record.status,
          .failed = record.failed};
}

uint32_t OutBox::ReadMessage(int index, MsgFields& fields, std::ostream* body) {
  const uint32_t key = KeyOf(index);
  if (key != 0) ReadStoredMessage(texts_, key, fields, body);
  return key;
}

std::optional<int> OutBox::Find(std::string_view text, int start) {
  const StringFinder finder(text);
  for (int index = start; Has(index); ++index) {
    const OutBoxItem item = ReadItem(index);
    if (finder.Find(item.subject) || finder.Find(item.recipients)) return index;
  }
  return std::nullopt;
}

void OutBox::OpenMessage(int index) {
  const uint32_t key = KeyOf(index);
  if (key == 0) return;
  auto fields = std::make_unique<MsgFields>();
  auto body = std::make_unique<TextBuf>();
  const bool isShownWhole = ReadForWindow(key, *fields, *body);
  // A text that is not the record's own can hold another message's lines.
  if (isShownWhole && IsTrusted(Texts(), index)) {
    windows_.Open(key, index, std::move(fields), std::move(body));
  } else {
    windows_.OpenPartlyRead(key, index, std::move(fields), std::move(body));
  }
}

void OutBox::StoreMessage(bool mail, StoreMode mode, Place& place, MsgFields& fields,
                          const TextBuf& body) {
  if (place.key != 0 && KeyOf(place.index) != place.key) return;
  fields.Set(FIELD::Date, MessageDate(Clock::Get().UtcSeconds()));
  if (place.key == 0) {
    place = Append(mail, mode, fields, body);
  } else {
    Rewrite(mode, place, fields, body);
  }
  SendAfterStore(mode, place.index);
}

// A text that is stored while an older one is going out waits for that send to end.
void OutBox::SendAfterStore(StoreMode mode, int index) {
  sendAgain_.Remove(index);
  if (mode != StoreMode::SendNow) return;
  if (beingSent_.Contains(index)) {
    sendAgain_.Add(index);
  } else {
    QueueRecord(index);
  }
}

// The text goes first: a record never points at what is not on the disk.
OutBox::Place OutBox::Append(bool mail, StoreMode mode, const MsgFields& fields,
                             const TextBuf& body) {
  const Place place = {WriteStoredMessage(texts_, 0, fields, body), Count()};
  std::string bytes;
  AppendEncoded(bytes, {.key = place.key,
                        .status = StatusAfterStore(mode, OutBoxStatus::Held),
                        .mail = mail,
                        .time = Clock::Get().UtcSeconds()});
  try {
    index_.WriteAndTruncate(place.index, bytes.data(), 1);
  } catch (const XError&) {
    StreamFile::Remove(texts_, place.key);
    throw;
  }
  UpdateViews(ListUpdateHint::Reindexed, 0, ListMapper::Insertion(place.index, place.index, 1));
  return place;
}

// In place, unless the record cannot be trusted with its text or its text cannot be read whole:
// what its key names is then left as it is, and the message gets a text of its own. A text that
// another record's runs into gets a new one too, since a change in place would free the blocks
// that the other runs through; of the old text only the blocks that no other names are freed.
void OutBox::Rewrite(StoreMode mode, Place& place, const MsgFields& fields, const TextBuf& body) {
  const int index = place.index;
  OutBoxRec record = index_.Get(index);
  const StreamOwners owners = Texts();
  const bool isTrusted = IsTrusted(owners, index);
  const bool isRunInto = IsRunIntoByAnother(owners, index);
  const bool isNew = !isTrusted || isRunInto || !ReadsWhole(record.key);
  record.key = WriteStoredMessage(texts_, isNew ? 0 : record.key, fields, body);
  if (beingSent_.Contains(index)) superseded_.Add(index);
  record.status = StatusAfterStore(mode, record.status);
  record.failed = false;
  record.time = Clock::Get().UtcSeconds();
  try {
    index_.Put(index, record);
  } catch (const XError&) {
    if (isNew) StreamFile::Remove(texts_, record.key);
    throw;
  }
  place.key = record.key;
  index_.Sync();
  if (isTrusted && isRunInto) FreeTexts(owners, SetN::Of({index}));
  NotifyChanged(index);
}

// The records go first, and all at once: a kill after that only leaves blocks unused. A block that
// a kept record names, or that its text holds, stays.
void OutBox::DeleteRecords(const SetN& indexes) {
  const std::vector<OutBoxRec> records = index_.GetRange(0, Count());
  ListMapper mapper(static_cast<int>(records.size()));
  SetN deleted;
  std::string kept;
  int keptCount = 0;
  for (int index = 0; index < mapper.Count(); ++index) {
    if (indexes.Contains(index) && !windows_.IsOpen(records[index].key)) {
      deleted.Add(index);
    } else {
      AppendEncoded(kept, records[index]);
      mapper.Set(index, keptCount++);
    }
  }
  if (keptCount == mapper.Count()) return;

  const StreamOwners owners(texts_, TextsOf(records));
  index_.WriteAndTruncate(0, kept.data(), keptCount);
  beingSent_ = mapper.MapSet(beingSent_);
  superseded_ = mapper.MapSet(superseded_);
  sendAgain_ = mapper.MapSet(sendAgain_);
  UpdateViews(ListUpdateHint::Reindexed, 0, mapper);
  FreeTexts(owners, deleted);
}

StreamOwners OutBox::Texts() { return StreamOwners(texts_, TextsOf(index_.GetRange(0, Count()))); }

// A text that ran into a block that the map called free stays damaged after the claim that put the
// block in use, for as long as the file is open; the next open judges the mended map.
bool OutBox::MetAFreeBlock(const StreamOwners& owners, int index) const {
  return std::ranges::any_of(owners.BlocksOf(index),
                             [&](BlockNumber block) { return texts_.IsClaimed(block); });
}

bool OutBox::IsTrusted(const StreamOwners& owners, int index) const {
  return owners.IsOwn(index) && !MetAFreeBlock(owners, index);
}

// Whether another record's text, whole or not, runs through a block of this one's.
bool OutBox::IsRunIntoByAnother(const StreamOwners& owners, int index) const {
  const std::span<const BlockNumber> own = owners.BlocksOf(index);
  const std::set<BlockNumber> blocks(own.begin(), own.end());
  const auto isOwnBlock = [&](BlockNumber block) { return blocks.contains(block); };
  for (int other = 0; other < owners.Count(); ++other) {
    if (other != index && std::ranges::any_of(owners.BlocksOf(other), isOwnBlock)) return true;
  }
  return false;
}

// Only a sound text is freed, and of it no block that a kept record's text runs through.
void OutBox::FreeTexts(const StreamOwners& owners, const SetN& deleted) {
  std::set<BlockNumber> keptBlocks;
  for (int index = 0; index < owners.Count(); ++index) {
    if (deleted.Contains(index)) continue;
    const std::span<const BlockNumber> blocks = owners.BlocksOf(index);
    keptBlocks.insert(blocks.begin(), blocks.end());
  }
  for (const int index : deleted) {
    if (!owners.IsSound(index) || MetAFreeBlock(owners, index)) continue;
    for (const BlockNumber block : owners.BlocksOf(index)) {
      if (!keptBlocks.contains(block)) texts_.Free(block);
    }
  }
  texts_.Flush();
}

bool OutBox::ReadForWindow(uint32_t key, MsgFields& fields, TextBuf& body) {
  std::ostringstream text;
  const bool isReadWhole = ReadStoredMessageToItsEnd(texts_, key, fields, text);
  return TakesWhole(body, text.str()) && isReadWhole;
}

// As a window would take it: a text that it shows cut is stored anew.
bool OutBox::ReadsWhole(uint32_t key) {
  MsgFields fields;
  TextBuf body;
  return ReadForWindow(key, fields, body);
}

void OutBox::PutRecord(int index, const OutBoxRec& record) {
  index_.Put(index, record);
  index_.Sync();
  NotifyChanged(index);
}

void OutBox::NotifyChanged(int index) { UpdateViews(ListUpdateHint::ItemChanged, 0, index); }

std::unique_ptr<Document> OutBoxIndexEntry::Create(DocMgr& docMgr, const DocId& /*id*/) {
  return std::make_unique<OutBox>(docMgr, tasks_, windows_);
}

}  // namespace nuvel
