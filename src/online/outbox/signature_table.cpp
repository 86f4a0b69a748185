/*
 * Loads the signatures from their file on construction, keeps them under their lower-case names,
 * and writes them back in Save. Changes to the table stay in memory until then, and changed_ tells
 * Save whether there are any.
 */
#include "online/outbox/signature_table.h"

#include <sstream>

#include "core/files/file_replacement.h"
#include "core/grammar/msg_scanner.h"
#include "platform/system/charset.h"

namespace nuvel {
namespace {

constexpr const char* kSignatureFile = "SIG.DAT";

Signature ReadRecord(MSGScanner& scanner) {
  MsgFields fields;
  scanner.ReadFields(fields);
  std::ostringstream text;
  scanner.CopyBody(text, MsgScanMode::RecordBody);
  return Signature(fields.Value(FIELD::XSignature), text.str(),
                   fields.Value(FIELD::XSignatureFile));
}

}  // namespace

SignatureTable::SignatureTable() {
  const std::string records = ReadWholeFile(kSignatureFile).value_or("");
  MSGScanner scanner(records);
  while (!scanner.AtEnd()) {
    Signature signature = ReadRecord(scanner);
    // Add refuses a name that is taken, so of two records whose names differ only in case the
    // first is kept.
    if (!signature.Name().empty()) Add(std::move(signature));
  }
  // Add sets this while loading, which is no change to be saved.
  changed_ = false;
}

std::vector<std::string> SignatureTable::Names() const {
  std::vector<std::string> names;
  for (const auto& [key, signature] : byLowerName_) names.push_back(signature.Name());
  return names;
}

const Signature* SignatureTable::Find(std::string_view name) const {
  const auto found = byLowerName_.find(AnsiLower(name));
  return found == byLowerName_.end() ? nullptr : &found->second;
}

bool SignatureTable::Add(Signature signature) {
  const std::string key = AnsiLower(signature.Name());
  const bool added = byLowerName_.emplace(key, std::move(signature)).second;
  changed_ |= added;
  return added;
}

bool SignatureTable::Rename(std::string_view oldName, std::string_view newName) {
  const Signature* old = Find(oldName);
  const Signature* holder = Find(newName);
  // The holder may be the signature itself, so that Work can be renamed to work.
  if (!old || (holder && holder != old)) return false;
  // A copy, as Remove destroys what old points to.
  Signature renamed = *old;
  renamed.SetName(newName);
  Remove(oldName);
  return Add(std::move(renamed));
}

bool SignatureTable::SetText(std::string_view name, std::string_view text,
                             const std::string& fileName) {
  const auto found = byLowerName_.find(AnsiLower(name));
  // An unknown name changes nothing and is not reported; false means that Set has refused the
  // file.
  if (found == byLowerName_.end()) return true;
  const bool isSet = found->second.Set(text, fileName);
  changed_ |= isSet;
  return isSet;
}

void SignatureTable::Remove(std::string_view name) {
  changed_ |= byLowerName_.erase(AnsiLower(name)) > 0;
}

void SignatureTable::Save() {
  if (!changed_) return;
  std::ostringstream records;
  // Write also puts edited texts into their own files and can throw. The table's file is then not
  // replaced and changed_ stays true, so a later Save tries again.
  for (const auto& [key, signature] : byLowerName_) signature.Write(records);
  ReplaceFile(kSignatureFile, records.str());
  changed_ = false;
}

}  // namespace nuvel
