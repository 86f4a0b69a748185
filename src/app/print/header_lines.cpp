/*
 * Turns the header of an article into lines and leaves the scanner behind it, so that callers can
 * go on with the body. AllLines keeps the order in which the scanner finds the fields; MainLines
 * has a fixed order.
 */
#include "app/print/header_lines.h"

#include <algorithm>

#include "core/base/strings.h"
#include "core/grammar/msg_scanner.h"

namespace nuvel {
namespace {

constexpr FIELD kMainFields[] = {FIELD::Newsgroups, FIELD::Subject, FIELD::From, FIELD::Date};

std::vector<HeaderLine> AllLines(MSGScanner& scanner) {
  std::vector<HeaderLine> lines;
  // The loop relies on the end of the header being reported as a FIELD above Unknown.
  for (std::string name; scanner.NextField(&name) <= FIELD::Unknown;) {
    lines.push_back({name, scanner.FieldValue()});
  }
  return lines;
}

std::vector<HeaderLine> MainLines(const MsgFields& fields) {
  std::vector<HeaderLine> lines;
  for (const FIELD field : kMainFields) {
    lines.push_back(
        {std::string(MsgFields::FieldName(field)) + ": ", OnOneLine(fields.Value(field))});
  }
  return lines;
}

}  // namespace

HeaderChoice HeaderChoiceOf(int number) {
  // For example, 7 becomes AllFields and -1 becomes None.
  return std::clamp(static_cast<HeaderChoice>(number), HeaderChoice::None, HeaderChoice::AllFields);
}

std::vector<HeaderLine> ReadHeaderLines(MSGScanner& scanner, HeaderChoice choice) {
  if (choice == HeaderChoice::AllFields) return AllLines(scanner);
  MsgFields fields;
  scanner.ReadFields(fields);
  return choice == HeaderChoice::MainFields ? MainLines(fields) : std::vector<HeaderLine>();
}

}  // namespace nuvel
