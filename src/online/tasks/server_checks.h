#pragma once

namespace nuvel {

// When the server is not set, these tell the user so.
bool CheckNewsServer();
bool CheckMailServer();

}  // namespace nuvel
