#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nuvel {

// The kinds of work during which the soak kills the program.
const std::vector<std::string>& SoakJobNames();

// Makes a working directory that uses these servers, has the full group list and subscribes to
// the soak groups. Returns the exit code.
int PrepareSoakFolder(const std::string& folder, int newsPort, int mailPort);

// Starts the program in `folder` and does the job again and again, until killed. Writes "ready"
// to the descriptor `report` once the program is up, and "done" after the first pass.
int RunSoakJob(const std::string& job, const std::string& folder, uint64_t seed, int report);

}  // namespace nuvel
