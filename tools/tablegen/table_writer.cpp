/*
 * Sends arrays straight to the output but gathers the member lines in a string, so the arrays are
 * already defined when Finish writes the constant that points to them. Members keep the order of
 * the calls.
 */
#include "tools/tablegen/table_writer.h"

#include <ostream>

namespace nuvel::tablegen {

void TableWriter::Number(const std::string& member, size_t value) {
  Member(member, std::to_string(value));
}

void TableWriter::Array(const std::string& member, const std::string& elementType,
                        const Numbers& values) {
  constexpr size_t kPerLine = 16;
  // C++ has no arrays of length zero.
  if (values.empty()) return Member(member, "nullptr");
  out_ << "inline constexpr " << elementType << " " << member << "Table[] = {";
  for (size_t i = 0; i < values.size(); ++i) {
    out_ << (i % kPerLine == 0 ? "\n    " : " ") << values[i] << ",";
  }
  out_ << "\n};\n\n";
  Member(member, member + "Table");
}

void TableWriter::Failure(const std::string& member, const std::string& name) {
  // A failure that the grammar does not define yields 0.
  Member(member, grammar_.failures.contains(name) ? grammar_.failures.at(name) : "0");
}

void TableWriter::Finish(const std::string& type, const std::string& name) {
  out_ << "inline constexpr " << type << " " << name << " = {\n" << members_ << "};\n\n";
}

void TableWriter::Member(const std::string& member, const std::string& value) {
  members_ += "    ." + member + " = " + value + ",\n";
}

}  // namespace nuvel::tablegen
