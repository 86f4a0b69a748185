// Which stored articles a merge drops.
#include "platform/system/clock.h"
#include "store/articles/article_file.h"

namespace nuvel {
namespace {

constexpr int64_t kSecondsInADay = 86'400;

struct PurgeTest {
  bool IsOlderThan(const ArticleRec& record, int days) const {
    // For 30 days the cutoff is now - 2,592,000 seconds, and a record dated exactly then is not
    // yet older.
    return record.date < now - days * kSecondsInADay;
  }

  bool DropsHeader(const ArticleRec& record) const {
    if (!rules.purgeHeaders) return false;
    switch (rules.headerMode) {
      case HeaderPurge::Unavailable:
        // Either the number lies below the server's first, or a negative bodyLength such as
        // kUnavailable marks the record.
        return record.number < serverFirst || record.bodyLength < 0;
      case HeaderPurge::Older:
        return IsOlderThan(record, rules.headerDays);
      case HeaderPurge::All:
        return true;
    }
    return false;
  }

  bool DropsBody(const ArticleRec& record) const {
    if (!rules.purgeBodies) return false;
    return rules.bodyMode == BodyPurge::All ||
           (rules.bodyMode == BodyPurge::Older && IsOlderThan(record, rules.bodyDays));
  }

  const GroupProps::Purging& rules;
  uint32_t serverFirst;
  int64_t now;
};

}  // namespace

SetN ArticleFile::ChoosePurged(const std::vector<ArticleRec>& stored,
                               const GroupProps::Purging& rules, uint32_t serverFirst) const {
  const PurgeTest test{rules, serverFirst, Clock::Get().UtcSeconds()};
  const SetN awaited = states_.Watched() | states_.AllMarked();
  // Articles already set to be purged start in the set, whatever the rules say.
  SetN purged = states_.keep.Second();
  for (int index = 0; index < Count(); ++index) {
    const ArticleRec& record = stored[index];
    // Watched or marked articles that still lack text are exempt from the rules, but one that is
    // in purged already stays there.
    if (record.bodyLength == 0 && awaited.Contains(index)) continue;
    // An article with text answers to the body rule, one without to the header rule.
    if (record.HasText() ? test.DropsBody(record) : test.DropsHeader(record)) purged.Add(index);
  }
  // Subtracted last, so that both sets override the rules and an earlier purge mark alike.
  return purged - states_.Kept() - retrieving_;
}

}  // namespace nuvel
