/*
 * Builds the tabs that edit one GroupProps record, each bound by reference to its own part of it.
 * A constructor makes the edits it needs to keep and passes the rows to SetRows; ShowValues,
 * StoreValues and EnableControls are then called by GroupPropPage. ShowValues copies the part into
 * the controls, StoreValues copies it back, and EnableControls greys what the override or another
 * control rules out. StoreValues reads greyed controls too, so their values are kept.
 */
#include "app/preferences/group_prop_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <limits>

#include "app/dialogs/signature_list.h"
#include "core/base/format.h"
#include "online/outbox/signature_table.h"
#include "platform/system/charset.h"
#include "platform/system/file_system.h"
#include "toolkit/dialogs/num_edit.h"

namespace nuvel {
namespace {

constexpr int kHighestTextLimit = 12;
constexpr int kDirectoryTextLimit = 255;

// The last radio button of each group: "do not purge".
constexpr int kNoHeaderPurge = 3;
// Also the number of real modes: positions 0 and 1 are cast to BodyPurge, while 2 exists only as a
// button.
constexpr int kNoBodyPurge = 2;

// The cast keeps the low 16 bits, so the edit's range has to end at 65535 or lower; 65536 would
// become 0.
uint16_t ShortValue(const NumEdit* edit) { return static_cast<uint16_t>(edit->GetValueInRange()); }

// Empty, or the name of an existing directory that fits into the record.
class DirectoryEdit : public PathEdit {
 public:
  DirectoryEdit(QWidget* page, int id) : PathEdit(page, id, kTrimText, kDirectoryTextLimit) {}

  // Blanks alone count as empty and need no directory. Fits() comes before the file system call,
  // so a path that is too long is refused without a lookup.
  bool IsValid() const override {
    return text().trimmed().isEmpty() || (Fits() && FileSystem::Status(GetPath()).isDirectory);
  }

 private:
  // Uses the same limit as the cut in AttachPage::StoreValues, so a path that fits is stored
  // whole.
  bool Fits() const { return GetPath().size() <= GroupProps::kMaxDirectoryLength; }

  // Meant for a text that IsValid has refused: if the path fits, a missing directory is the only
  // cause left.
  std::string ErrorText() const override {
    return FormatString(Fits() ? "Attachment directory \"%s\" does not exist."
                               : "The name of attachment directory \"%s\" is too long.",
                        PathForDisplay(GetPath()));
  }
};

}  // namespace

MarkReadPage::MarkReadPage(GroupProps& props, PropsOf owner)
    : GroupPropPage({.groups = 20615, .defaults = 20625}, owner, props.marking.source),
      values_(props.marking) {
  SetRows({
      ui::Text("Mark all articles read before retrieving:", kHeading),
      ui::Indent(ui::Column({ui::Check(kBeforeHeaders, "&New article headers"),
                             ui::Check(kBeforeBodies, "&Marked article bodies")})),
  });
}

void MarkReadPage::ShowValues() {
  CheckItem(kBeforeHeaders, values_.beforeHeaders);
  CheckItem(kBeforeBodies, values_.beforeBodies);
}

void MarkReadPage::StoreValues() {
  values_.beforeHeaders = IsItemChecked(kBeforeHeaders);
  values_.beforeBodies = IsItemChecked(kBeforeBodies);
}

void MarkReadPage::EnableControls(bool inForce) {
  EnableItems({kHeading, kBeforeHeaders, kBeforeBodies}, inForce);
}

PurgePage::PurgePage(GroupProps& props, PropsOf owner)
    : GroupPropPage({.groups = 20681, .defaults = 20680}, owner, props.purging.source),
      values_(props.purging),
      headerDays_(NewShortEdit(this, kHeaderDays)),
      bodyDays_(NewShortEdit(this, kBodyDays)) {
  // The days edit shares a row with its radio button, so these buttons are laid out one by one.
  // RadioGroup can still treat them as a group, because their ids are consecutive.
  const auto olderThan = [](int id, std::string_view text, NumEdit* days) {
    return ui::Row({ui::Radio(id, text), days, ui::Text("days"), ui::Stretch()});
  };
  SetRows(
      {ui::Group("Articles Without Bodies (Headers Only)",
                 {ui::Radio(kHeadersUnavailable, "Purge articles no longer available on &Server"),
                  olderThan(kHeadersOlder, "&Purge articles older than", headerDays_),
                  ui::Radio(kHeadersAll, "Purge &All articles"),
                  ui::Radio(kHeadersNever, "&Do not purge articles")},
                 kHeaders),
       ui::Gap(),
       ui::Group("Articles With Bodies",
                 {olderThan(kBodiesOlder, "Purge articles older &Than", bodyDays_),
                  ui::Radio(kBodiesAll, "P&urge all articles"),
                  ui::Radio(kBodiesNever, "Do &Not purge articles")},
                 kBodies)},
      {kHeadersUnavailable, kHeadersOlder, kHeadersAll, kHeadersNever, kBodiesOlder, kBodiesAll,
       kBodiesNever});
}

void PurgePage::ShowValues() {
  // The record keeps a flag and a mode where the page has one choice. With purgeHeaders false the
  // last button, 3, is selected whatever headerMode holds; with it true, a headerMode of 1 selects
  // the second button.
  headerModes_.SetSelection(values_.purgeHeaders ? static_cast<int>(values_.headerMode)
                                                 : kNoHeaderPurge);
  headerDays_->SetValue(values_.headerDays);
  bodyModes_.SetSelection(values_.purgeBodies ? static_cast<int>(values_.bodyMode) : kNoBodyPurge);
  bodyDays_->SetValue(values_.bodyDays);
}

void PurgePage::StoreValues() {
  const int headerMode = headerModes_.GetSelection();
  values_.purgeHeaders = headerMode != kNoHeaderPurge;
  // Button 3 stands for no mode, so it is stored as purgeHeaders false with mode 0, while button 1
  // becomes true with mode 1. An earlier mode is therefore not remembered once purging is turned
  // off.
  values_.headerMode = static_cast<HeaderPurge>(values_.purgeHeaders ? headerMode : 0);
  values_.headerDays = ShortValue(headerDays_);
  const int bodyMode = bodyModes_.GetSelection();
  values_.purgeBodies = bodyMode != kNoBodyPurge;
  values_.bodyMode = static_cast<BodyPurge>(values_.purgeBodies ? bodyMode : 0);
  values_.bodyDays = ShortValue(bodyDays_);
}

void PurgePage::EnableControls(bool inForce) {
  EnableItems({kHeaders, kBodies}, inForce);
  // inForce is not tested here, since the edits stand inside the group boxes and Qt keeps a widget
  // disabled while its parent is.
  headerDays_->setEnabled(IsItemChecked(kHeadersOlder));
  bodyDays_->setEnabled(IsItemChecked(kBodiesOlder));
}

RetrievePage::RetrievePage(GroupProps& props, PropsOf owner)
    : GroupPropPage({.groups = 20638, .defaults = 20637}, owner, props.retrieving.source),
      values_(props.retrieving),
      highestNumber_(props.highestNumber),
      lines_(NewShortEdit(this, kLines)),
      headers_(NewShortEdit(this, kHeaders)),
      sample_(NewShortEdit(this, kSample)) {
  std::vector<ui::FormRow> numbers = {
      {ui::Label("Ma&ximum articles to sample:", kSampleLabel), sample_}};
  // Whether the field exists is decided once, from the source the record has at construction.
  // Otherwise highest_ stays null, which ShowValues and StoreValues check.
  if (IsForGroups() && values_.source != PropSource::Mixed) {
    highest_ = new NumEdit(this, kHighest, 0, std::numeric_limits<int>::max(), kHighestTextLimit);
    numbers.emplace_back(ui::Label("&Highest article retrieved:", kHighestLabel), highest_);
  }
  SetRows({ui::Check(kAllBodies, "&Retrieve bodies for all new articles"),
           ui::Indent(ui::Row({ui::Check(kLimitLines, "&Do not retrieve bodies longer than"),
                               lines_, ui::Text("lines", kLinesUnit), ui::Stretch()})),
           ui::Row({ui::Check(kLimitHeaders, "&Limit number of headers retrieved per session to"),
                    headers_, ui::Stretch()}),
           ui::Gap(),
           ui::Group("View Empty Group Action",
                     {ui::Radios(kFirstAction, {"Do &Nothing", "Get &All headers",
                                                "Get &Sample of headers", "&Prompt for action"})},
                     kActions),
           ui::Form(numbers)},
          {kAllBodies, kLimitLines, kLimitHeaders});
}

void RetrievePage::ShowValues() {
  CheckItem(kAllBodies, values_.allBodies);
  CheckItem(kLimitLines, values_.limitLines);
  CheckItem(kLimitHeaders, values_.limitHeaders);
  lines_->SetValue(values_.lineLimit);
  headers_->SetValue(values_.headerLimit);
  actions_.SetSelection(static_cast<int>(values_.emptyGroupAction));
  sample_->SetValue(values_.sampleCount);
  if (highest_) highest_->SetValue(highestNumber_);
}

void RetrievePage::StoreValues() {
  values_.allBodies = IsItemChecked(kAllBodies);
  values_.limitLines = IsItemChecked(kLimitLines);
  values_.limitHeaders = IsItemChecked(kLimitHeaders);
  values_.lineLimit = ShortValue(lines_);
  values_.headerLimit = ShortValue(headers_);
  values_.emptyGroupAction = static_cast<ViewEmptyAction>(actions_.GetSelection());
  values_.sampleCount = ShortValue(sample_);
  // A server's numbers may go beyond what the edit can show.
  if (highest_ && highest_->isModified()) highestNumber_ = highest_->GetValueInRange();
}

void RetrievePage::EnableControls(bool inForce) {
  // The line limit hangs on two levels. With the override on and kAllBodies off, kLimitLines is
  // greyed, and lines_ with it even if kLimitLines is still checked. highest_ is in no list, so
  // the override does not affect it.
  const bool allBodies = inForce && IsItemChecked(kAllBodies);
  EnableItems({kAllBodies, kLimitHeaders, kActions, kSampleLabel, kSample}, inForce);
  EnableItems({kLimitLines, kLinesUnit}, allBodies);
  lines_->setEnabled(allBodies && IsItemChecked(kLimitLines));
  headers_->setEnabled(inForce && IsItemChecked(kLimitHeaders));
}

PostingPage::PostingPage(GroupProps& props, PropsOf owner)
    : GroupPropPage({.groups = 20624, .defaults = 20629}, owner, props.posting.source),
      values_(props.posting) {
  SetRows({ui::Form({{ui::Label("&Signature:", kLabel), ui::Combo(kSignatures)}})});
}

void PostingPage::ShowValues() {
  FillSignatureList(*Item<QComboBox>(kSignatures), SignatureTable(), values_.signature);
}

void PostingPage::StoreValues() {
  // A name longer than kMaxSignatureLength loses its end; a shorter one passes through substr
  // unchanged.
  values_.signature =
      SelectedSignature(*Item<QComboBox>(kSignatures)).substr(0, GroupProps::kMaxSignatureLength);
}

void PostingPage::EnableControls(bool inForce) { EnableItems({kLabel, kSignatures}, inForce); }

AttachPage::AttachPage(GroupProps& props, PropsOf owner)
    : GroupPropPage({.groups = 20698, .defaults = 20699}, owner, props.attachments.source),
      values_(props.attachments),
      directory_(new DirectoryEdit(this, kDirectory)) {
  SetRows({ui::Label("&Binary Attachments Directory:", kLabel), directory_});
}

void AttachPage::ShowValues() { directory_->SetPath(values_.directory); }

void AttachPage::StoreValues() {
  // The cut only matters for a path that IsValid would refuse as too long.
  values_.directory = directory_->GetPath().substr(0, GroupProps::kMaxDirectoryLength);
}

void AttachPage::EnableControls(bool inForce) { EnableItems({kLabel, kDirectory}, inForce); }

}  // namespace nuvel
