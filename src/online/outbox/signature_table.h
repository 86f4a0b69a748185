#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "online/outbox/signature.h"

namespace nuvel {

// The signatures of "SIG.DAT", by name without regard to case. Changes stay in memory until Save.
class SignatureTable {
 public:
  // A missing file gives an empty table.
  SignatureTable();

  // In alphabetical order.
  std::vector<std::string> Names() const;
  // Null when there is none.
  const Signature* Find(std::string_view name) const;

  // False when the name exists.
  bool Add(Signature signature);
  // False when the old name is unknown or the new one belongs to another signature.
  bool Rename(std::string_view oldName, std::string_view newName);
  // False only when the signature exists and refuses the file name.
  bool SetText(std::string_view name, std::string_view text, const std::string& fileName);
  void Remove(std::string_view name);

  // Raises XError when a file cannot be written; the changes are then still to be saved.
  void Save();

 private:
  std::map<std::string, Signature> byLowerName_;
  bool changed_ = false;
};

}  // namespace nuvel
