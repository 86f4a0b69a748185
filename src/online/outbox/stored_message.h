#pragma once

#include <iosfwd>

#include "core/files/blk_file.h"

// A message's text in "outbox.dat": its header fields, an empty line and its body.
namespace nuvel {

class MsgFields;
class TextBuf;

// Writes a new text for key 0, or else replaces that one; returns its key. The text is on the disk
// when this returns, and the file is as it was when this raises.
BlockNumber WriteStoredMessage(BlkFile& texts, BlockNumber key, MsgFields fields,
                               const TextBuf& body);

// `body` may be null. A damaged text yields what is left of it.
void ReadStoredMessage(BlkFile& texts, BlockNumber key, MsgFields& fields, std::ostream* body);
// The same, and answers whether every byte of the text was read.
bool ReadStoredMessageToItsEnd(BlkFile& texts, BlockNumber key, MsgFields& fields,
                               std::ostream& body);
// For a text that is to leave the program, of which a part must never pass for the whole: raises
// ReadError unless every byte of it was read.
void ReadWholeStoredMessage(BlkFile& texts, BlockNumber key, MsgFields& fields, std::ostream& body);

}  // namespace nuvel
