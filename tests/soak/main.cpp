// The soak: kills the program at random moments of its work and checks that it lost nothing.
//   nuvel_soak run KILLS [SEED]
// The roles that it starts itself:
//   nuvel_soak prepare FOLDER NEWS-PORT MAIL-PORT
//   nuvel_soak work JOB FOLDER SEED          (reports on descriptor 3)
//   nuvel_soak check FOLDER fetch|open SERVER-STATE-FILE

#include <sys/prctl.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/desktop_application.h"
#include "soak/soak_check.h"
#include "soak/soak_disk.h"
#include "soak/soak_run.h"
#include "soak/soak_work.h"

namespace nuvel {
namespace {

constexpr int kReportDescriptor = 3;
constexpr int kFillerGroupsPerKill = 15;
constexpr size_t kFaultsShown = 12;

int Usage() {
  std::cerr << "Usage: nuvel_soak run KILLS [SEED]\n";
  return 2;
}

int Check(const std::vector<std::string>& arguments) {
  const ServerState servers = ReadServerState(arguments[2]);
  const std::vector<std::string> faults =
      CheckSoakFolder(arguments[0], servers, arguments[1] == "fetch");
  for (size_t at = 0; at < faults.size() && at < kFaultsShown; ++at) {
    std::cerr << "Lost: " << faults[at] << "\n";
  }
  if (faults.size() > kFaultsShown) std::cerr << "Lost: " << faults.size() << " in all\n";
  return faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The roles that run the program itself, in a window that nobody sees.
int RunProgramRole(const std::string& role, const std::vector<std::string>& arguments, int argc,
                   char** argv) {
  // A role ends with the soak that started it, even when that was interrupted.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const DesktopApplication application(argc, argv);
  const std::unique_ptr<FullDiskFileSystem> fullDisk = FullDiskFromEnvironment();
  if (role == "prepare" && arguments.size() == 3) {
    return PrepareSoakFolder(arguments[0], std::stoi(arguments[1]), std::stoi(arguments[2]));
  }
  if (role == "work" && arguments.size() == 3) {
    return RunSoakJob(arguments[0], arguments[1], std::stoull(arguments[2]), kReportDescriptor);
  }
  if (role == "check" && arguments.size() == 3) return Check(arguments);
  return Usage();
}

int Main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string role = argv[1];
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  if (role != "run") return RunProgramRole(role, arguments, argc, argv);
  if (arguments.empty()) return Usage();
  SoakPlan plan;
  plan.kills = std::stoi(arguments[0]);
  if (arguments.size() > 1) plan.seed = std::stoull(arguments[1]);
  plan.fillerGroups = plan.kills * kFillerGroupsPerKill;
  return RunSoak(plan, std::filesystem::read_symlink("/proc/self/exe"));
}

}  // namespace
}  // namespace nuvel

int main(int argc, char** argv) {
  try {
    return nuvel::Main(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "Soak: " << error.what() << "\n";
    return EXIT_FAILURE;
  }
}
