#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/engine/inn_server.h"

namespace nuvel {

// What the soak puts on the servers and into the out-box. Every text follows from its name and
// number alone, so that a check in another process knows what each stored one must hold.

// The groups that are subscribed, fed and fetched.
const std::vector<std::string>& SoakGroups();
// Where the out-box posts; nobody subscribes to it.
inline constexpr const char* kPostedGroup = "soak.posted";
inline constexpr const char* kMailRecipient = "reader@example.org";

// Article `number` of a soak group, as the server numbers it.
NewsArticle SoakArticle(const std::string& group, uint32_t number);
std::string SoakMessageId(const std::string& group, uint32_t number);
// Its body as a reader stores it: CR LF line ends, no dot-stuffing.
std::string SoakArticleBody(const std::string& group, uint32_t number);

// The subject and body of an out-box message; the serial can be read back from the subject.
std::string SoakMessageSubject(uint64_t serial);
std::string SoakMessageBody(uint64_t serial);
// False when the subject is not one of a soak message.
bool ReadSoakSerial(const std::string& subject, uint64_t& serial);

}  // namespace nuvel
