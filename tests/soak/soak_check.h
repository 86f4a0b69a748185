#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nuvel {

// How many articles the server holds in each soak group.
using FedCounts = std::map<std::string, uint32_t>;

// Starts the program in `folder` after a kill and reads everything back with the store's own
// readers. With `fetch` it then fetches the soak groups, which must come out complete. Returns
// what is wrong; nothing when all is sound.
std::vector<std::string> CheckSoakFolder(const std::string& folder, const FedCounts& fed,
                                         bool fetch);

}  // namespace nuvel
