/*
 * Reads address lists and hands each mailbox to a handler. The scanner turns text into tokens with
 * string values, finishing comments, domain literals and quoted strings by hand. The table-driven
 * parser then calls Act, which gathers the parts in members until a Handle action passes them on.
 * Those members and the handler pointer belong to the parse in progress, so one parser serves one
 * parse at a time.
 */
#include "core/grammar/adrs_parser.h"

#include "core/base/xerror.h"
#include "generated/address_tables.h"

namespace nuvel {
namespace {

using namespace address_grammar;

class ADRSScanner : public GScanner<ADRSSTYPE> {
 public:
  template <typename Source>
  explicit ADRSScanner(Source& source) : GScanner(kScannerTables, source, kCapacity) {}

  int Lex() override {
    const int token = NextToken();
    // Comments and quoted strings start empty, which leaves out their opening delimiter; a domain
    // literal keeps its matched text and grows from there.
    Value() = token == kAtom || token == kDomainLiteral ? Text() : "";
    switch (token) {
      case kComment:
        return ReadComment() ? token : kBad;
      case kDomainLiteral:
        return ReadDomainLiteral() ? token : kBad;
      case kQuotedString:
        return ReadQuotedString() ? token : kBad;
      default:
        return token;
    }
  }

 private:
  static constexpr size_t kCapacity = 128;

  bool ReadComment() {
    // The opening parenthesis is already consumed. Inner pairs are kept and the last one is
    // dropped: "a(b)c)" gives "a(b)c".
    for (int depth = 1;;) {
      const int c = Input();
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return true;
      if (!Keep(c)) return false;
    }
  }

  bool ReadDomainLiteral() {
    for (;;) {
      const int c = Input();
      if (c == '[' || !Keep(c)) return false;
      if (c == ']') return true;
    }
  }

  bool ReadQuotedString() {
    for (int c = Input(); c != '"'; c = Input()) {
      if (!Keep(c)) return false;
    }
    return true;
  }

  // Adds the character to the value, or for a backslash the next one. False at the end of the
  // input.
  bool Keep(int c) {
    // The escaped character is consumed here, so the callers' loops never take it for a delimiter.
    // A backslash at the very end fails below.
    if (c == '\\') c = Input();
    if (c == kEndOfInput) return false;
    Value() += static_cast<char>(c);
    return true;
  }
};

}  // namespace

void CopyAddressHandler::Handle(std::string_view newLocalPart, std::string_view newDomain,
                                std::string_view newPhrase) {
  localPart = newLocalPart;
  domain = newDomain;
  phrase = newPhrase;
}

ADRSParser::ADRSParser() : Parser(kParserTables) {}

bool ADRSParser::Parse(std::string_view text, AddressHandler& handler) {
  ADRSScanner scanner(text);
  return ParseTokens(scanner, handler);
}

bool ADRSParser::Parse(std::istream& input, AddressHandler& handler) {
  ADRSScanner scanner(input);
  return ParseTokens(scanner, handler);
}

bool ADRSParser::Check(std::string_view text) {
  CopyAddressHandler scratch;
  return Parse(text, scratch);
}

bool ADRSParser::Check(std::istream& input) {
  CopyAddressHandler scratch;
  return Parse(input, scratch);
}

bool ADRSParser::ParseTokens(GScanner<ADRSSTYPE>& scanner, AddressHandler& handler) {
  handler_ = &handler;
  try {
    return Parser::Parse(scanner);
  } catch (const XError&) {
    return false;
  }
}

void ADRSParser::Act(int action, ADRSSTYPE* values) {
  switch (static_cast<Action>(action)) {
    case Action::HandleBare:
      // phrase_ may still hold an earlier mailbox's phrase, so an empty one is passed.
      return handler_->Handle(localPart_, domain_, {});
    case Action::HandleWithComment:
      return handler_->Handle(localPart_, domain_, values[1]);
    case Action::HandleWithPhrase:
      return handler_->Handle(localPart_, domain_, phrase_);
    case Action::BeginPhrase:
      phrase_ = values[0];
      break;
    case Action::ExtendPhrase:
      phrase_ += " " + values[1];
      break;
    case Action::BeginLocalPart:
      localPart_ = values[0];
      break;
    case Action::ExtendLocalPart:
      // values[1] is the separator between the parts: "a", then "b" gives "a.b".
      localPart_ += "." + values[2];
      break;
    case Action::BeginDomain:
      domain_ = values[0];
      break;
    case Action::ExtendDomain:
      domain_ += "." + values[2];
      break;
  }
}

}  // namespace nuvel
