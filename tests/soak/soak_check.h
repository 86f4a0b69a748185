#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nuvel {

// What the servers hold, as the soak tells its check in a file.
struct ServerState {
  // How many articles the news server holds in each soak group.
  std::map<std::string, uint32_t> fed;
  // The subjects of the posts and mails that have reached the servers.
  std::set<std::string> arrived;
};

void WriteServerState(const std::string& path, const ServerState& state);
ServerState ReadServerState(const std::string& path);

// Starts the program in `folder` after a kill and reads everything back with the store's own
// readers. With `fetch` it then fetches the soak groups, which must come out complete. Returns
// what is wrong; nothing when all is sound.
std::vector<std::string> CheckSoakFolder(const std::string& folder, const ServerState& servers,
                                         bool fetch);

}  // namespace nuvel
