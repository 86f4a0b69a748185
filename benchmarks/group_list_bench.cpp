/*
 * Times the building, the rebuilding and the changing of a list of 110,000 groups, all against the
 * sort command on the same names. The sort time is taken once and is the baseline of every row.
 * RebuildSeconds serves both for a first list, in an empty store, and for a rebuild over a list
 * that is already there.
 */
#include <cstdlib>
#include <stdexcept>

#include "benchmarks/bench.h"
#include "core/time/zoned_time.h"
#include "store/groups/cabinet.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/engine/made_up_groups.h"
#include "support/engine/test_store.h"

namespace nuvel::bench {
namespace {

constexpr int kGroups = 110'000;
constexpr int kRuns = 5;

using Names = std::vector<std::string>;

double SortSeconds(const Names& names) {
  const Workspace workspace;
  std::string lines;
  for (const std::string& name : names) lines += name + "\n";
  PutFile("names", lines);
  // The names are written to their file beforehand; the time covers starting the shell and sort as
  // well as the sorting.
  return MedianSeconds(kRuns, [] {
    if (std::system("LC_ALL=C sort -f names >sorted") != 0) throw std::runtime_error("sort failed");
  });
}

// From the lines of the reply until the new files are on the disk.
double RebuildSeconds(DocMgr& docMgr, const Names& names) {
  Names lines = names;
  // The lines get the shape of a server's LIST reply: name, highest number, lowest number and
  // status. They are made before the clock starts.
  for (std::string& line : lines) line += " 0000012345 0000000001 y";
  return Seconds([&] {
    NewGroupsBuf buffer;
    for (const std::string& line : lines) buffer.AddListLine(line);
    Progress unseen;
    GroupFileView(docMgr).MergeNewGroups(std::move(buffer), ZonedTime::NowGMT(),
                                         ExtinctGroupMode::DropAll, unseen);
  });
}

// With the cabinet of the subscribed groups looking on.
double ChangeEveryGroupSeconds(DocMgr& docMgr) {
  const View subscribed(docMgr, CabinetDocId(kSubscribedCabinet));
  const GroupFileView groups(docMgr);
  SetN every;
  // The set covers all the rows by number, so the store must already hold 110,000 groups.
  every.Fill(kGroups);
  return MedianSeconds(kRuns, [&] {
    groups.GetGroupFile().Subscribe(every, true);
    groups.GetGroupFile().MarkGroupsRead(&every, false);
    // Unsubscribing at the end lets the next run start with no group subscribed, so its first call
    // again has something to change.
    groups.GetGroupFile().Subscribe(every, false);
  });
}

void Run() {
  const Names names = MadeUpGroupNames(kGroups);
  const double sort = SortSeconds(names);
  const double first = Median(kRuns, [&] {
    TestStore empty;
    return RebuildSeconds(empty.docMgr, names);
  });
  ReportRatio("First list of 110,000 groups, against sort -f", first, sort, 5);

  TestStore store;
  // Fills the store untimed, so that all the measured runs merge into an existing list. The same
  // store then serves the change measurement.
  RebuildSeconds(store.docMgr, names);
  const double again = Median(kRuns, [&] { return RebuildSeconds(store.docMgr, names); });
  ReportRatio("Rebuilding a list of 110,000 groups, against sort -f", again, sort, 5);
  ReportRatio("Subscribing, marking and unsubscribing them all, against sort -f",
              ChangeEveryGroupSeconds(store.docMgr), sort, 1);
}

const Suite suite("group list", Run);

}  // namespace
}  // namespace nuvel::bench
