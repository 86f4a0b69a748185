/*
 * Declares the tabs of the group properties dialog, each showing one part of a GroupProps record.
 * The pages hold references into that record and write through them, so it must outlive them.
 * Their control ids start above kOverride, 101, which the base class uses for its own box, and
 * serve both to place the controls and to find them again.
 */
#pragma once

#include "app/preferences/group_prop_page.h"
#include "toolkit/dialogs/radio_group.h"

// The pages of the group properties, in the order of their tabs.
namespace nuvel {

class NumEdit;
class PathEdit;

class MarkReadPage : public GroupPropPage {
 public:
  MarkReadPage(GroupProps& props, PropsOf owner);

 private:
  enum Control { kHeading = 102, kBeforeHeaders, kBeforeBodies };

  void ShowValues() override;
  void StoreValues() override;
  void EnableControls(bool inForce) override;

  GroupProps::Marking& values_;
};

class PurgePage : public GroupPropPage {
 public:
  PurgePage(GroupProps& props, PropsOf owner);

 private:
  enum Control {
    kHeaders = 105,
    kHeadersUnavailable,
    kHeadersOlder,
    kHeadersAll,
    kHeadersNever,
    kHeaderDays,
    kBodies = 112,
    kBodiesOlder,
    kBodiesAll,
    kBodiesNever,
    kBodyDays,
  };

  void ShowValues() override;
  void StoreValues() override;
  void EnableControls(bool inForce) override;

  GroupProps::Purging& values_;
  // Made before the constructor's body creates the buttons, so it can look them up only later, by
  // id: 106 to 109 are positions 0 to 3.
  RadioGroup headerModes_{this, kHeadersUnavailable, 4};
  RadioGroup bodyModes_{this, kBodiesOlder, 3};
  NumEdit* headerDays_;
  NumEdit* bodyDays_;
};

class RetrievePage : public GroupPropPage {
 public:
  RetrievePage(GroupProps& props, PropsOf owner);

 private:
  enum Control {
    kAllBodies = 119,
    kLimitLines,
    kLines,
    kLinesUnit,
    kLimitHeaders,
    kHeaders,
    kHighest,
    kHighestLabel,
    // Stands for four buttons, 127 to 130, which is why the next id is set to 131.
    kFirstAction,
    kActions = 131,
    kSample,
    kSampleLabel,
  };

  void ShowValues() override;
  void StoreValues() override;
  void EnableControls(bool inForce) override;

  GroupProps::Retrieving& values_;
  // Kept apart from values_, because the number is not part of the retrieving record.
  uint32_t& highestNumber_;
  RadioGroup actions_{this, kFirstAction, 4};
  NumEdit* lines_;
  NumEdit* headers_;
  NumEdit* sample_;
  NumEdit* highest_ = nullptr;  // Only for one group.
};

class PostingPage : public GroupPropPage {
 public:
  PostingPage(GroupProps& props, PropsOf owner);

 private:
  enum Control { kLabel = 134, kSignatures };

  void ShowValues() override;
  void StoreValues() override;
  void EnableControls(bool inForce) override;

  GroupProps::Posting& values_;
};

class AttachPage : public GroupPropPage {
 public:
  AttachPage(GroupProps& props, PropsOf owner);

 private:
  enum Control { kLabel = 136, kDirectory };

  void ShowValues() override;
  void StoreValues() override;
  void EnableControls(bool inForce) override;

  GroupProps::Attachments& values_;
  PathEdit* directory_;
};

}  // namespace nuvel
