#pragma once

#include <cstdint>

#include "core/time/epoch_stamp.h"
#include "store/articles/article_rec.h"
#include "store/articles/article_states.h"
#include "store/groups/group_props.h"

namespace nuvel {

// Tells which stored articles a merge drops.
class PurgeRule {
 public:
  // An article that is being retrieved always stays: another connection may be writing its body.
  PurgeRule(const GroupProps::Purging& settings, uint32_t serverFirst, const ArticleStates& states,
            const SetN& retrieving);

  bool Drops(int index, const ArticleRec& record) const;

 private:
  bool DropsHeader(const ArticleRec& record) const;
  bool DropsBody(const ArticleRec& record) const;
  bool IsOlderThan(const ArticleRec& record, int days) const;

  GroupProps::Purging settings_;
  uint32_t serverFirst_;
  EpochStamp now_;
  SetN spared_;
  SetN doomed_;
  SetN awaited_;  // Stay for as long as their bodies may come.
};

}  // namespace nuvel
