/*
 * Times the parsing of header dates and the quoting of article bodies against plain library code
 * that does the same work. Both sides of a comparison get the same input and the same number of
 * runs, so the ratio reflects the code alone. For the dates the results are compared as well.
 */
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "benchmarks/bench.h"
#include "core/grammar/msg_scanner.h"
#include "core/time/zoned_time.h"

namespace nuvel::bench {
namespace {

constexpr int kRuns = 9;
constexpr const char* kDateFormat = "%a, %d %b %Y %H:%M:%S %z";

std::vector<std::string> TypicalDates() {
  constexpr int kCount = 100'000;
  constexpr int kZoneHours[] = {0, -5, 1, -8, 9};
  std::vector<std::string> dates;
  // Steps of 7919 seconds, or 2:11:59, spread the dates over about 25 years, so the weekday, the
  // month and the time of day all vary.
  for (int i = 0; i < kCount; ++i) {
    const ZoneInfo zone{kZoneHours[i % std::size(kZoneHours)] * kSecondsPerHour};
    const std::string date = ZonedTime::FromEpoch(1'000'000'000 + i * 7919LL, zone).FormatRfc822();
    // One date in five has a zero offset. Its last word, the zone, is replaced by "+0000 (UTC)",
    // so the parsers also meet a comment after the zone.
    dates.push_back(zone.offset == 0 ? date.substr(0, date.rfind(' ')) + " +0000 (UTC)" : date);
  }
  return dates;
}

int64_t LibraryEpoch(const std::string& date) {
  std::tm fields{};
  strptime(date.c_str(), kDateFormat, &fields);
  // Read before timegm, which normalizes the fields and resets the offset. For 10:00 -0500, timegm
  // takes 10:00 as UTC, and subtracting -18000 seconds gives the right 15:00.
  const long offset = fields.tm_gmtoff;
  return timegm(&fields) - offset;
}

void MeasureDates() {
  const std::vector<std::string> dates = TypicalDates();
  int64_t ourSum = 0;
  int64_t librarySum = 0;
  const double ours = MedianSeconds(kRuns, [&] {
    for (const std::string& date : dates) ourSum += HeaderDateToEpoch(date);
  });
  const double library = MedianSeconds(kRuns, [&] {
    for (const std::string& date : dates) librarySum += LibraryEpoch(date);
  });
  // Both sums cover the same dates and runs, so they differ only if some parsed values do. Using
  // the sums also keeps the compiler from dropping the loops.
  if (ourSum != librarySum) std::abort();
  ReportRatio("Parse 100,000 header dates / strptime and timegm", ours, library, 4);
}

void MeasureQuoting() {
  std::string body;
  // Gives 50 lines of 25 to 74 characters.
  for (int line = 0; line < 50; ++line) body += std::string(25 + line, 'x') + "\r\n";
  const auto measure = [&](auto quote) {
    return MedianSeconds(kRuns, [&] {
      for (int article = 0; article < 2000; ++article) {
        std::istringstream in(body);
        std::ostringstream out;
        quote(in, out);
      }
    });
  };
  const double ours = measure([](std::istream& in, std::ostream& out) {
    MSGScanner(in).CopyBodyQuoted(out, MsgScanMode::PlainBody, ">");
  });
  const double library = measure([](std::istream& in, std::ostream& out) {
    // getline leaves the carriage return on the line, so the output keeps its CRLF ends.
    for (std::string line; std::getline(in, line);) out << '>' << line << '\n';
  });
  ReportRatio("Quote 2,000 articles / a getline loop", ours, library, 4);
}

const Suite kSuite("grammar", [] {
  MeasureDates();
  MeasureQuoting();
});

}  // namespace
}  // namespace nuvel::bench
