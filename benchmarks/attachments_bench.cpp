/*
 * Measures the saving of a 20 MB uuencoded file from stored sections and the posting of such a
 * file, in time for the first and in memory for both. The saving is set against the uudecode tool
 * working on the same encoded text. Both parts share one rig and one string of noise bytes, and do
 * their work by queuing tasks that RunTasks then carries out. A wrong result throws, which ends
 * the suite.
 */
#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "benchmarks/bench.h"
#include "core/base/format.h"
#include "core/grammar/msg_fields.h"
#include "core/settings/settings.h"
#include "core/text/text_buf.h"
#include "online/attachments/binaries.h"
#include "store/articles/article_list_view.h"
#include "support/engine/inn_server.h"
#include "support/engine/online_rig.h"
#include "support/engine/sharutils.h"
#include "support/engine/stored_articles.h"

namespace nuvel {
namespace {

constexpr size_t kFileSize = 20'000'000;
// An encoded line is a length character, 60 characters for 45 bytes and a newline, so a section of
// 55,800 characters carries about 40,500 bytes of the file.
constexpr size_t kSectionSize = size_t{900} * 62;  // 900 encoded lines.
constexpr int kRuns = 5;
constexpr double kMemoryLimit = 2;  // Megabytes: a tenth of the file.

void Require(bool holds, const char* failure) {
  if (!holds) throw std::runtime_error(failure);
}

std::vector<StoredArticle> Sections(const std::string& encoded) {
  std::vector<StoredArticle> sections;
  for (size_t begin = 0; begin < encoded.size();) {
    // A section ends at the first newline at or after its 55,800th character, so no encoded line
    // is split. The text must end in a newline: without one, find would give npos, and adding 1
    // would set the next begin back to 0.
    const size_t end = encoded.find('\n', std::min(begin + kSectionSize, encoded.size() - 1)) + 1;
    sections.push_back({"", "Subject: big.bin\n\n" + encoded.substr(begin, end - begin)});
    begin = end;
  }
  // The subjects name the total, which is known only after the splitting: three sections become
  // (1/3), (2/3) and (3/3).
  for (size_t i = 0; i < sections.size(); ++i) {
    sections[i].subject = FormatString("big.bin (%d/%d)", i + 1, sections.size());
  }
  return sections;
}

void MeasureSaving(OnlineRig& rig, const std::string& bytes) {
  const std::string encoded = UuencodeTool(bytes, "big.bin");
  PutFile("big.uu", encoded);
  const double uudecode = bench::Median(kRuns, [] {
    std::filesystem::remove("theirs.bin");
    return bench::Seconds(
        [] { Require(std::system("uudecode -o theirs.bin big.uu") == 0, "uudecode failed"); });
  });

  int run = 0;
  double growth = 0;  // Of the last run: the first also pages in the code.
  const double ours = bench::Median(kRuns, [&] {
    // A new group for each run keeps the sections of earlier runs out of the list. Filling it
    // happens before the clock and the memory measurement start.
    const std::string group = FormatString("alt.run%d", ++run);
    AddGroups(rig.docMgr, {group});
    const ArticleListView view(rig.docMgr, GroupListId(rig.docMgr, group));
    StoreArticles(view.List(), Sections(encoded));
    const bench::MemoryGrowth memory;
    const double seconds = bench::Seconds([&] {
      SaveOrLaunchBinaries(rig.Tasks(), view.List(), SetN::Of({0}), {});
      rig.RunTasks();
    });
    // The growth is read before the comparison, because FileBytes brings the whole file into
    // memory and would raise the peak.
    growth = memory.Megabytes();
    Require(FileBytes("big.bin") == bytes, "the saved file differs");
    // With the file gone, the next run cannot pass the comparison on what this run wrote.
    std::filesystem::remove("big.bin");
    return seconds;
  });
  bench::ReportRatio("Saving a 20 MB file from stored sections, against uudecode", ours, uudecode,
                     2);
  bench::Report("Memory for saving it", growth, kMemoryLimit, "MB");
}

void MeasureSending(OnlineRig& rig, const std::string& bytes) {
  const InnServer server({"alt.bin"});
  server.UseInSettings();
  rig.FetchGroupList();
  PutFile("sent.bin", bytes);
  MsgFields fields;
  fields.Set(FIELD::Newsgroups, "alt.bin");
  fields.Set(FIELD::XAttachment, "sent.bin");

  // The server, the group list and the message fields are set up by now, so the growth covers the
  // posting alone.
  const bench::MemoryGrowth memory;
  MsgView(rig.docMgr, 0, 0).StoreMessage(false, StoreMode::SendNow, fields, TextBuf());
  rig.RunTasks();
  // Failure shows as a message on the desktop, so an empty list is the sign of success.
  Require(rig.desktop.messages.empty(), "the file was not posted");
  bench::Report("Memory for posting a 20 MB file", memory.Megabytes(), kMemoryLimit, "MB");
}

const bench::Suite attachments("attachments", [] {
  // QCoreApplication keeps a reference to argc, which therefore has to outlive it.
  int argc = 0;
  const QCoreApplication eventLoop(argc, nullptr);
  OnlineRig rig;
  const std::string bytes = NoiseBytes(kFileSize);
  MeasureSaving(rig, bytes);
  MeasureSending(rig, bytes);
});

}  // namespace
}  // namespace nuvel
