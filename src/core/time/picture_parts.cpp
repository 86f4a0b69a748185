/*
 * Splits a picture into parts by running a table-driven scanner over it. SplitPicture calls
 * NextPart until a part has neither element nor group, so the result is never empty.
 */
#include "core/time/picture_parts.h"

#include "core/grammar/scanner.h"
#include "generated/picture_tables.h"

namespace nuvel {
namespace {

using namespace picture_grammar;

class DTFMTScanner : public Scanner {
 public:
  DTFMTScanner(std::string_view picture, PictureLetters letters)
      : Scanner(kScannerTables, picture, kCapacity),
        outsideGroups_(letters == PictureLetters::TimeOnly ? kInTimeOnly : kInFull) {
    Begin(outsideGroups_);
  }

  PicturePart NextPart() {
    PicturePart part;
    int token = Lex();
    // The last character of the token is the literal itself, also when a backslash precedes it.
    for (; token == kLiteral; token = Lex()) part.before += Text().back();
    part.showsPeriodEnd = token == kPeriodEnd;
    if (part.showsPeriodEnd) token = Lex();
    // The length of the run is the count: "MMM" gives the letter M and 3.
    if (token == kElement) part.element = {Text().front(), static_cast<int>(Text().size())};
    if (token == kGroupBegin) ReadGroup(part);
    return part;
  }

 private:
  static constexpr size_t kCapacity = 150;

  // Only the first comma divides.
  void ReadGroup(PicturePart& part) {
    // "[a,b,c]" gives "a" and "b,c"; without a comma the whole text goes to amText and pmText
    // stays empty.
    part.isGroup = true;
    int token = Lex();
    for (; token == kLiteral; token = Lex()) part.amText += Text().back();
    if (token == kComma) token = Lex();
    for (; token == kLiteral || token == kComma; token = Lex()) part.pmText += Text().back();
    Begin(outsideGroups_);
  }

  int outsideGroups_;
};

}  // namespace

std::vector<PicturePart> SplitPicture(std::string_view picture, PictureLetters letters) {
  DTFMTScanner scanner(picture, letters);
  std::vector<PicturePart> parts;
  do {
    parts.push_back(scanner.NextPart());
  } while (parts.back().element || parts.back().isGroup);
  return parts;
}

}  // namespace nuvel
