#pragma once

#include <string>
#include <string_view>

namespace nuvel {

class MsgFields;

// What an attribution can say about the article that is answered.
struct AttributionSource {
  const MsgFields& fields;
  std::string authorName;
  std::string groupName;
};

// Fills in a template such as "%from% wrote:\n". What is put in is never looked at again.
std::string ExpandAttribution(std::string_view pattern, const AttributionSource& source);

}  // namespace nuvel
