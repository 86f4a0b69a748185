/*
 * Turns the rows of both resource lists into cases of one switch, so an id used twice fails to
 * compile.
 */
#include "platform/system/string_resources.h"

namespace nuvel {

std::string LoadResString(int id) {
  switch (id) {
#define STRING(name, id, text) \
  case id:                     \
    return text;
#define COMMAND STRING
#include "resources/commands.inc"
#include "resources/strings.inc"
#undef COMMAND
#undef STRING
    default:
      return {};
  }
}

}  // namespace nuvel
