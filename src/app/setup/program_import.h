#pragma once

#include <optional>

#include "app/setup/import_dialogs.h"

namespace nuvel {

// Finds the files of another news reader, asking where need be, copies its group list if that is
// chosen, and returns its settings. None when the user cancels, or has been told that they are not
// there.
std::optional<SetupValues> ImportFromProgram(QWidget* parent, ImportChoice choice);

}  // namespace nuvel
