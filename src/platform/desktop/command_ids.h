/*
 * Makes an enumerator of each COMMAND row, leaving out its hint.
 */
#pragma once

namespace nuvel {

enum CommandId : int {
#define COMMAND(name, id, hint) name = (id),
#include "resources/commands.inc"
#undef COMMAND
};

}  // namespace nuvel
