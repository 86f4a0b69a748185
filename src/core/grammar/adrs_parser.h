#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/grammar/parser.h"

namespace nuvel {

class AddressHandler {
 public:
  virtual ~AddressHandler() = default;

  // Once for each mailbox, in the order of the text. Quotes and escapes have been removed.
  virtual void Handle(std::string_view localPart, std::string_view domain,
                      std::string_view phrase) = 0;
};

// Keeps the last mailbox.
class CopyAddressHandler : public AddressHandler {
 public:
  void Handle(std::string_view newLocalPart, std::string_view newDomain,
              std::string_view newPhrase) override;

  std::string localPart;
  std::string domain;
  std::string phrase;
};

using ADRSSTYPE = std::string;

// Parses an RFC 822 address list. It can be used for one text after another.
class ADRSParser : public Parser<ADRSSTYPE> {
 public:
  ADRSParser();

  // Whether the whole text is an address list; an empty one is not. The mailboxes before an error
  // have been handed over.
  bool Parse(std::string_view text, AddressHandler& handler);
  bool Parse(std::istream& input, AddressHandler& handler);
  bool Check(std::string_view text);
  bool Check(std::istream& input);

 private:
  bool ParseTokens(GScanner<ADRSSTYPE>& scanner, AddressHandler& handler);
  void Act(int action, ADRSSTYPE* values) override;

  AddressHandler* handler_ = nullptr;
  std::string localPart_;
  std::string domain_;
  std::string phrase_;
};

}  // namespace nuvel
