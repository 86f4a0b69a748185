// Address lists as users type them and mails carry them.

#include <sstream>
#include <string>

#include "core/grammar/adrs_parser.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(nuvel::AsText(data, size));
  nuvel::ADRSParser parser;
  std::istringstream in(text);
  if (parser.Check(text) != parser.Check(in)) __builtin_trap();
  return 0;
}
