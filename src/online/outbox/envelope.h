#pragma once

#include <deque>
#include <string>

namespace nuvel {

class MsgFields;

// The addresses of one mail in angle brackets: the sender, then at least one recipient.
using EnvelopeList = std::deque<std::string>;

// Of From, To, Cc and Bcc. Raises XError unless every one of their addresses is understood.
EnvelopeList MakeEnvelope(const MsgFields& fields);

}  // namespace nuvel
