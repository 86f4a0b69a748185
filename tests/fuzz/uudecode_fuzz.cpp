// Lines of a run of articles that may hold a uuencoded file. A line that is one form feed starts
// the next article.

#include <string>

#include "fuzz/fuzz_support.h"
#include "online/attachments/attachment_name.h"
#include "online/attachments/uu_decoder.h"

namespace {

bool IsPlainName(const std::string& name) {
  constexpr size_t kLongest = 12;
  const size_t dot = name.find('.');
  return !name.empty() && name.size() <= kLongest && dot != 0 && name.find('/') == name.npos &&
         name.find('.', dot + (dot != name.npos)) == name.npos;
}

class CountingSink : public nuvel::UuDecoder::Sink {
 public:
  void BeginFile(std::string_view name) override {
    names += name.size();
    const nuvel::AttachmentName fileName(name);
    for (const int counter : {0, 1, 99, nuvel::AttachmentName::kLastCounter}) {
      if (!IsPlainName(fileName.Numbered(counter))) __builtin_trap();
    }
  }
  void WriteBytes(std::string_view bytes) override { written += bytes.size(); }

  size_t names = 0;
  size_t written = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  CountingSink sink;
  UuDecoder decoder(sink);
  for (const std::string_view line : SplitAt(AsText(data, size), '\n')) {
    if (line == "\f") {
      decoder.NextArticle();
    } else {
      decoder.AddLine(line);
    }
  }
  // Four encoded characters give at most three bytes.
  if (sink.written > size) __builtin_trap();
  return 0;
}
