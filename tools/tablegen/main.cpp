/*
 * Runs the generator from the command line: a grammar file goes in, a C++ header with enums and
 * tables comes out. The header is composed in memory before the target is opened, so a faulty
 * grammar leaves an earlier header as it was. Errors from any step reach main, which puts the
 * source path before them and returns a failure status.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/grammar/tables.h"
#include "tools/tablegen/grammar.h"
#include "tools/tablegen/table_writer.h"

namespace nuvel::tablegen {
namespace {

void WriteEnum(std::ostream& out, const std::string& head, const std::string& prefix,
               const std::vector<std::string>& names, int first, int step) {
  if (names.empty()) return;
  out << head << " {\n";
  for (const std::string& name : names) {
    out << "  " << prefix << name << " = " << first << ",\n";
    first += step;
  }
  out << "};\n\n";
}

std::string Header(const Grammar& grammar, const std::string& name) {
  std::ostringstream out;
  out << "// Made by tablegen from " << name << ".grammar.\n#pragma once\n\n"
      << "#include \"core/grammar/tables.h\"\n\nnamespace nuvel::" << name << "_grammar {\n\n";
  // The enums must agree with the numbers in the tables: tokens count from kFirstNamedToken as in
  // Reader, and actions from 1, since 0 means none.
  WriteEnum(out, "enum Token : int", "k", grammar.tokens, kFirstNamedToken, 1);
  WriteEnum(out, "enum StartCondition : int", "kIn", grammar.conditions, 0, ConditionCode(1));
  WriteEnum(out, "enum class Action", "", grammar.actions, 1, 1);
  WriteScannerTables(grammar, out);
  // A grammar without productions yields a scanner alone.
  if (!grammar.productions.empty()) WriteParserTables(grammar, out);
  out << "}\n";
  return out.str();
}

void Generate(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::ifstream in(source);
  if (!in) throw std::runtime_error("cannot be read");
  // The stem names the namespace: lists.grammar gives lists_grammar.
  const std::string header = Header(Grammar::Read(in), source.stem());
  std::ofstream out(target);
  // Flushing here brings out a failed write while it can still be reported.
  if (!(out << header << std::flush)) throw std::runtime_error("cannot write " + target.string());
}

}  // namespace
}  // namespace nuvel::tablegen

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tablegen NAME.grammar NAME_tables.h\n";
    return EXIT_FAILURE;
  }
  try {
    nuvel::tablegen::Generate(argv[1], argv[2]);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << "\n";
    return EXIT_FAILURE;
  }
}
