#pragma once

#include <string>
#include <string_view>

namespace nuvel {

// A message read as a server sends it, and its body sent on and read back as the store keeps it.
struct MessageRoundTrip {
  bool readToEnd = false;  // The fields and the body took every character.
  std::string body;        // The plain body.
  std::string storedBody;  // The body after dot-stuffing and reading back from the store's form.
};

MessageRoundTrip RoundTripMessage(std::string_view text);

}  // namespace nuvel
