/*
 * Formats text by the types of the arguments. VFormatWhole alternates between literal text and
 * directives, which FormatReader takes off the front of the format while it steps through the
 * arguments. The other formatters build on it and cut the result. A missing argument reads as
 * empty text, so a format that asks for too much does no harm to memory.
 */
#include "core/base/format.h"

#include <algorithm>
#include <charconv>

#include "platform/system/charset.h"
#include "platform/system/string_resources.h"

namespace nuvel {
namespace {

// Takes the parts of a format off its front.
class FormatReader {
 public:
  FormatReader(std::string_view format, FormatArgs args)
      : rest_(format), nextArg_(args.begin()), argsEnd_(args.end()) {}

  bool AtEnd() const { return rest_.empty(); }

  std::string_view TakeLiteral() { return TakeFirst(std::min(rest_.find('%'), rest_.size())); }

  bool Take(char c) { return rest_.starts_with(c) && !TakeFirst(1).empty(); }

  size_t TakeCount() {
    // The star uses up an argument before the value does; a negative one counts as 0.
    if (Take('*')) return static_cast<size_t>(std::max<int64_t>(0, TakeArg().Number()));
    size_t count = 0;
    // Without digits nothing is taken and the count stays 0.
    TakeFirst(std::from_chars(rest_.begin(), rest_.end(), count).ptr - rest_.begin());
    return count;
  }

  char TakeConversion() {
    while (Take('l') || Take('h') || Take('z')) {
    }
    // A format that ends within a directive is read as if it closed with 's'.
    return AtEnd() ? 's' : TakeFirst(1).front();
  }

  FormatArg TakeArg() { return nextArg_ == argsEnd_ ? FormatArg("") : *nextArg_++; }

 private:
  std::string_view TakeFirst(size_t n) {
    const std::string_view front = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return front;
  }

  std::string_view rest_;
  const FormatArg* nextArg_;
  const FormatArg* argsEnd_;
};

std::string NumberText(int64_t number, char conversion) {
  if (conversion == 'c') return {static_cast<char>(number)};
  const int base = conversion == 'x' || conversion == 'X' ? 16 : conversion == 'o' ? 8 : 10;
  // The longest text is the lowest int64_t in octal: a sign and 22 digits.
  char digits[24];
  const std::string text(digits, std::to_chars(digits, std::end(digits), number, base).ptr);
  return conversion == 'X' ? AnsiUpper(text) : text;
}

void AppendDirective(std::string& out, FormatReader& format) {
  const bool alignLeft = format.Take('-');
  const bool zeroFill = format.Take('0');
  const size_t width = format.TakeCount();
  const size_t precision = format.Take('.') ? format.TakeCount() : std::string::npos;
  const char conversion = format.TakeConversion();
  const FormatArg arg = format.TakeArg();

  // The precision cuts text only; a number ignores it.
  std::string text = arg.IsText() ? std::string(arg.Text().substr(0, precision))
                                  : NumberText(arg.Number(), conversion);
  const size_t padding = width - std::min(width, text.size());
  if (alignLeft) {
    text.append(padding, ' ');
  } else if (zeroFill && !arg.IsText()) {
    // Zeros go behind the sign: -42 with "%06d" has 3 characters, gets 3 zeros and becomes
    // "-00042".
    text.insert(arg.Number() < 0 ? 1 : 0, padding, '0');
  } else {
    out.append(padding, ' ');
  }
  out += text;
}

}  // namespace

std::string VFormatWhole(std::string_view format, FormatArgs args) {
  std::string out;
  for (FormatReader reader(format, args); !reader.AtEnd();) {
    out += reader.TakeLiteral();
    // No percent sign here means that the literal reached the end.
    if (!reader.Take('%')) break;
    if (reader.Take('%')) {
      out += '%';
    } else {
      AppendDirective(out, reader);
    }
  }
  return out;
}

std::string VFormatString(std::string_view format, FormatArgs args) {
  std::string text = VFormatWhole(format, args);
  text.resize(std::min(text.size(), kMaxFormattedLength));
  return text;
}

std::string VFormatResString(int formatId, FormatArgs args) {
  return VFormatString(LoadResString(formatId), args);
}

char* StrCopyN(char* destination, std::string_view source, size_t size) {
  // copy returns how many characters it wrote, which is where the terminator belongs.
  if (size > 0) destination[source.copy(destination, size - 1)] = '\0';
  return destination;
}

}  // namespace nuvel
