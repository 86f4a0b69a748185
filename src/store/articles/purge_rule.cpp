/*
 * Decides for one article at a time whether a merge drops it. The constructor reads the clock and
 * combines the article sets once, so one rule judges by the same moment and marks throughout.
 * Drops settles marked articles first and leaves the others to the header or body settings.
 */
#include "store/articles/purge_rule.h"

#include "core/time/epoch_stamp.h"

namespace nuvel {

PurgeRule::PurgeRule(const GroupProps::Purging& settings, uint32_t serverFirst,
                     const ArticleStates& states, const SetN& retrieving)
    : settings_(settings),
      serverFirst_(serverFirst),
      now_(StampNow()),
      spared_(states.Kept() | retrieving),
      doomed_(states.ToBePurged()),
      awaited_(states.Watched() | states.AllMarked()) {}

bool PurgeRule::Drops(int index, const ArticleRec& record) const {
  // An article that is both spared and doomed stays, so this test must come first.
  if (spared_.Contains(index)) return false;
  if (doomed_.Contains(index)) return true;
  // A negative bodyLength does not hold an awaited article here; it can still go as unavailable.
  if (record.bodyLength == 0 && awaited_.Contains(index)) return false;
  return record.HasText() ? DropsBody(record) : DropsHeader(record);
}

bool PurgeRule::DropsHeader(const ArticleRec& record) const {
  if (!settings_.purgeHeaders) return false;
  switch (settings_.headerMode) {
    case HeaderPurge::Unavailable:
      return record.number < serverFirst_ || record.bodyLength < 0;
    case HeaderPurge::Older:
      return IsOlderThan(record, settings_.headerDays);
    case HeaderPurge::All:
      return true;
  }
  return false;
}

bool PurgeRule::DropsBody(const ArticleRec& record) const {
  if (!settings_.purgeBodies) return false;
  return settings_.bodyMode == BodyPurge::All ||
         (settings_.bodyMode == BodyPurge::Older && IsOlderThan(record, settings_.bodyDays));
}

bool PurgeRule::IsOlderThan(const ArticleRec& record, int days) const {
  constexpr int64_t kSecondsInADay = 86'400;
  // With 30 days the limit lies 2,592,000 seconds back, and an article dated exactly then stays.
  // The 64-bit constant keeps the product from overflowing an int.
  return record.date < now_ - days * kSecondsInADay;
}

}  // namespace nuvel
