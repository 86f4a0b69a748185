#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/tablegen/grammar.h"

namespace nuvel::tablegen {

using Numbers = std::vector<int>;

// Writes one constant of a struct type, member by member. The arrays to which the members point are
// written ahead of it.
class TableWriter {
 public:
  TableWriter(std::ostream& out, const Grammar& grammar) : out_(out), grammar_(grammar) {}

  void Number(const std::string& member, size_t value);
  void Array(const std::string& member, const std::string& elementType, const Numbers& values);
  void Failure(const std::string& member, const std::string& name);
  void Finish(const std::string& type, const std::string& name);

 private:
  void Member(const std::string& member, const std::string& value);

  std::ostream& out_;
  const Grammar& grammar_;
  std::string members_;
};

// These write kScannerTables and kParserTables.
void WriteScannerTables(const Grammar& grammar, std::ostream& out);
void WriteParserTables(const Grammar& grammar, std::ostream& out);

}  // namespace nuvel::tablegen
