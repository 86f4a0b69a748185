#pragma once

#include <cstdint>
#include <string>

namespace nuvel {

struct SoakPlan {
  int kills = 200;
  uint64_t seed = 1;
  // Groups on the server besides the soak's own, which make a rebuild of the group list long.
  int fillerGroups = 3000;
  // New articles per group before each round that fetches or retrieves bodies.
  uint32_t batch = 100;
  // Every so many rounds runs on a full disk.
  int fullDiskEvery = 4;
};

// Starts the servers, and kills `program` (this soak in its "work" role) at random moments of its
// jobs, checking the store after each kill. Returns the exit code.
int RunSoak(const SoakPlan& plan, const std::string& program);

}  // namespace nuvel
