// Articles and mails as servers send them: the fields are read up to the body, the body to its end,
// and a body stored by its transmitted form reads back as it was.

#include <sstream>
#include <string>

#include "core/grammar/msg_fields.h"
#include "core/grammar/msg_scanner.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  const std::string_view text = AsText(data, size);
  MSGScanner scanner(text);
  MsgFields fields;
  scanner.ReadFields(fields);
  const int64_t bodyStart = scanner.Consumed();
  std::ostringstream plain;
  scanner.CopyBody(plain, MsgScanMode::PlainBody);
  if (!scanner.AtEnd() || scanner.Consumed() != std::ssize(text)) __builtin_trap();

  std::ostringstream record;
  MSGScanner(text.substr(bodyStart)).CopyBody(record, MsgScanMode::Transmission);
  std::istringstream stored(record.str().substr(2));
  std::ostringstream readBack;
  MSGScanner(stored).CopyBody(readBack, MsgScanMode::RecordBody);
  if (readBack.str() != plain.str()) __builtin_trap();
  return 0;
}
