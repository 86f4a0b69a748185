#pragma once

#include <string>

namespace nuvel {

enum StringId : int {
#define STRING(name, id, text) name = (id),
#include "resources/strings.inc"
#undef STRING
};

// The string of an id; for a command, its hint. Empty when there is none.
std::string LoadResString(int id);

}  // namespace nuvel
