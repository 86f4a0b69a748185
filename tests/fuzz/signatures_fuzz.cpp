// The signatures file and a signature's own file, damaged: the table is read, every text is taken,
// one is changed, and the table is saved.

#include "fuzz/fuzz_support.h"
#include "online/outbox/signature_table.h"

namespace nuvel {
namespace {

void SaveSignatures(FuzzedEngine&) {
  PutFile("own.sig", "From a file.\r\n.dot\r\n");
  SignatureTable table;
  table.Add(Signature("Work", "Joe\r\n.one dot\r\n..two\r\n"));
  table.Add(Signature("File", "", "own.sig"));
  table.Add(Signature("work", "the same name"));
  table.Save();
}

bool IsSignatureFile(const std::string& name) { return name == "SIG.DAT" || name == "own.sig"; }

void Use() {
  SignatureTable table;
  for (const std::string& name : table.Names()) {
    if (const Signature* signature = table.Find(name)) signature->GetText();
  }
  const std::vector<std::string> names = table.Names();
  if (!names.empty()) table.SetText(names.front(), "Changed.\r\n.\r\n", "");
  table.Add(Signature("New", "new"));
  table.Save();
  SignatureTable again;
}

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  FuzzedDataProvider input(data, size);
  UseDamaged(MadeOnce(SaveSignatures), IsSignatureFile, input, [](FuzzedEngine&) { Use(); });
  return 0;
}
