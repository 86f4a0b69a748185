/*
 * Lays out the pages of the preferences and ties their controls to settings in the same pass:
 * Check, Edit, Number and Choice, called inside the SetRows lists, each make a control and bind
 * it. Controls that need another kind of value go through Bind, with functions to show, read and
 * store it. The initial values are fetched while a page is constructed, and the store functions
 * write the settings later. Where controls depend on one another, EnableBy names the buttons that
 * trigger the update.
 */
#include "app/preferences/preference_pages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/preferences/color_list.h"
#include "app/preferences/time_param_control.h"
#include "core/base/strings.h"
#include "toolkit/dialogs/num_edit.h"
#include "toolkit/dialogs/radio_group.h"
#include "toolkit/dialogs/tz_edit.h"

namespace nuvel {
namespace {

using enum SettingId;

enum PageId {
  kUserPage = 20666,
  kSystemPage = 20667,
  kOnlinePage = 20668,
  kDisplayPage = 20669,
  kColorsPage = 20670,
  kMessagesPage = 20671,
  kAttachmentsPage = 20672,
  kConfirmationPage = 20673,
  kNavPage = 20702,
};

// The most characters that can be typed.
constexpr int kAddressLength = 255;
constexpr int kNameLength = 79;
constexpr int kPrefixLength = 19;
constexpr int kIntroductionLength = 199;

// Shared by the constructor and Configure, so it stands outside both. kFirstAutoView covers three
// buttons, 101 to 103.
enum OnlineControl {
  kFirstAutoView = 101,
  kDisconnect = 105,
  kKeepAlive,
  kPriority,
  kDisconnectSeconds,
  kKeepAliveSeconds,
  kForOnline,
  kForOffline,
};
// Each value is the position of its radio button, so the order must match the texts given to
// Choice in OnlinePage; kAutoViewCount is then the number of buttons, 3.
enum AutoView { kRetrieve, kMarkForLater, kDoNothing, kAutoViewCount };

ui::Item WithUnit(QWidget* edit, std::string_view unit) {
  return ui::Row({edit, ui::Text(unit), ui::Stretch()});
}

}  // namespace

UserPage::UserPage() : ConfigPage(kUserPage) {
  enum {
    kFullName = 101,
    kAddress,
    kReplyTo,
    kOrganization,
    kLogin,
    kUser,
    kUserLabel,
    kRemember,
    kPassword,
    kPasswordLabel,
  };
  SetRows({
      ui::Form({{"&Email Address:", Edit(kAddress, ProfileEMailAddress, kAddressLength)},
                {"&Full Name:", Edit(kFullName, ProfileFullName, kNameLength)},
                {"&Organization:", Edit(kOrganization, ProfileOrganization, kNameLength)},
                {"&Reply To:", Edit(kReplyTo, ProfileReplyTo, kAddressLength)}}),
      ui::Gap(),
      ui::Group(
          "News Server Authorization",
          {Check(kLogin, "&Server requires authorization login", ProfileDoAuthorization),
           ui::Indent(ui::Form({
               {ui::Label("&User Name:", kUserLabel), Edit(kUser, ProfileUserName, kNameLength)},
               {Check(kRemember, "Remember &Password between sessions", ProfileSavePassword)},
               {ui::Label("Pass&word:", kPasswordLabel), PasswordEdit(kPassword)},
           }))}),
  });
  EnableBy({kLogin, kRemember}, [this] {
    // kRemember depends on the login box, and the password on both. With login checked and
    // kRemember not, the user name can be edited and the password is grey; with login off the
    // password is grey even if kRemember is still checked.
    EnableItems({kUserLabel, kUser, kRemember}, IsItemChecked(kLogin));
    EnableItems({kPasswordLabel, kPassword}, IsItemChecked(kLogin) && IsItemChecked(kRemember));
  });
}

// An edit bound by hand, because the password is read and written through the scrambled functions
// and not as an ordinary string setting.
YEdit* UserPage::PasswordEdit(int id) {
  auto* edit = new YEdit(this, id);
  edit->LimitText(kNameLength);
  edit->setEchoMode(QLineEdit::Password);
  Bind(GetScrambledSetting(ProfilePassword), std::bind_front(&YEdit::SetText, edit),
       std::bind_front(&YEdit::GetText, edit),
       std::bind_front(SetScrambledSetting, ProfilePassword));
  return edit;
}

SystemPage::SystemPage() : ConfigPage(kSystemPage) {
  enum { kNewsServer = 101, kMailServer, kZone, kDaylightSaving };
  SetRows({ui::Form({
      {"&News Server:", Edit(kNewsServer, ServersNewsServer, kAddressLength)},
      {"&Email Server:", Edit(kMailServer, ServersMailServer, kAddressLength)},
      {"&Time Zone:", ZoneList(kZone)},
      {ui::Text({}), Check(kDaylightSaving, "&Automatically adjust for Daylight Savings Time",
                           TimeZoneObserveDST)},
  })});
}

// The setting is text while the list works in numbers, so the bound value stays a string and is
// converted both ways: an offset of -300 is stored as "-300". What is read back is built from the
// selected entry, so other characters in the old text are not kept.
QWidget* SystemPage::ZoneList(int id) {
  auto* zones = new TZEdit(this, id);
  Bind(
      GetStringSetting(TimeZoneMinutesFromGMT),
      [zones](const std::string& text) {
        zones->SelectOffset(static_cast<int>(LeadingNumber(text)));
      },
      [zones] { return std::to_string(zones->GetOffset()); },
      std::bind_front(SetStringSetting, TimeZoneMinutesFromGMT));
  return zones;
}

struct OnlinePage::Preset {
  AutoView autoView;
  TimeParam disconnect;
  TimeParam keepAlive;
  bool priority;
};

OnlinePage::OnlinePage()
    : ConfigPage(kOnlinePage),
      disconnect_(new TimeParamControl(this, kDisconnect, "&Go offline automatically after",
                                       kDisconnectSeconds)),
      keepAlive_(new TimeParamControl(this, kKeepAlive, "&Send keep-alive messages every",
                                      kKeepAliveSeconds)) {
  // Static, because the button lambdas use the presets after the constructor has returned, and can
  // name them without a capture. A TimeParam is the box and its seconds: {true, 0} checks the box
  // with 0 seconds, and {true, 300} with five minutes.
  static constexpr Preset kOffline = {kMarkForLater, {true, 0}, {false, 0}, false};
  static constexpr Preset kOnline = {kRetrieve, {true, 300}, {true, 60}, true};
  SetRows({
      ui::Form({
          {disconnect_, TimeRow(disconnect_, "seconds of no activity", OnlineAutoDisconnect,
                                OnlineNoActivityTimeout)},
          {keepAlive_,
           TimeRow(keepAlive_, "seconds", OnlineSendKeepAliveMsgs, OnlineKeepAlivePeriod)},
          {Check(kPriority, "&Enable priority article retrieval", OnlineEnablePriorityTask)},
      }),
      ui::Gap(),
      ui::Group("Viewing Unretrieved Articles When Offline",
                {Choice(kFirstAutoView, OnlineAutoView,
                        {"Go online and &Retrieve the article's body",
                         "&Mark the article for later retrieval", "&Do nothing"})}),
      ui::Gap(),
      ui::Row({ui::Button(kForOffline, "Configure for &Offline Operation"),
               ui::Button(kForOnline, "Configure for O&nline Operation")}),
  });
  // The buttons only change the controls; the settings follow when the page is saved, so a preset
  // can still be edited or dropped before that.
  OnCommand(kForOffline, [this] { Configure(kOffline); });
  OnCommand(kForOnline, [this] { Configure(kOnline); });
}

// Binds the box and its seconds as one value, so they are shown, read and stored together. With 1
// and 300 in the two settings the value is {true, 300}; a first setting of 2 also counts as true
// and is written back as 1. Only the seconds edit is returned, as the caller places the box itself
// at the start of the row.
ui::Item OnlinePage::TimeRow(TimeParamControl* control, std::string_view unit, SettingId on,
                             SettingId seconds) {
  // The store function captures on and seconds by value, as it runs after TimeRow has returned.
  Bind(TimeParam{GetIntSetting(on) != 0, GetIntSetting(seconds)},
       std::bind_front(&TimeParamControl::SetState, control),
       std::bind_front(&TimeParamControl::Read, control), [on, seconds](TimeParam value) {
         SetIntSetting(on, value.on);
         SetIntSetting(seconds, value.seconds);
       });
  return WithUnit(control->SecondsEdit(), unit);
}

void OnlinePage::Configure(const Preset& preset) {
  // A temporary RadioGroup is enough, since it works on the buttons by their ids. Choice has bound
  // the same buttons, so the preset is later read from them like a user's own choice.
  RadioGroup(this, kFirstAutoView, kAutoViewCount).SetSelection(preset.autoView);
  disconnect_->SetState(preset.disconnect);
  keepAlive_->SetState(preset.keepAlive);
  CheckItem(kPriority, preset.priority);
}

// These boxes do not depend on one another, so the page has no EnableBy.
NavPage::NavPage() : ConfigPage(kNavPage) {
  enum {
    kCollapse = 101,
    kExpandNew,
    kSubjectThreading,
    kLaunchBinary,
    kNextGroup,
    kMarkSkips,
    kSkipGroupMarksRead,
  };
  SetRows({
      Check(kCollapse, "Show threads initially &Collapsed", BrowserCollapseThreads),
      Check(kExpandNew, "&Automatically expand threads containing new articles",
            BrowserExpandNewThread),
      Check(kSubjectThreading, "&Enable threading by subject", BrowserSubjectThreading),
      Check(kLaunchBinary, "&Double-clicking an article launches its binary attachment",
            BrowserViewLaunchesBinary),
      Check(kNextGroup,
            "&Skipping to next unread article jumps to first unread article in next group",
            BrowserNextStaysInPane),
      Check(kMarkSkips, "&Marking or ignoring an article skips to the next unread article",
            BrowserMarkSkipsToNextUnread),
      Check(kSkipGroupMarksRead,
            "Skipping to next unread &Group marks all articles in current group read",
            BrowserSkipGroupMarksRead),
  });
}

DisplayPage::DisplayPage() : ConfigPage(kDisplayPage) {
  enum {
    kToolBar = 101,
    kStatusBar,
    kScrollMargin,
    kFollowUpIndent,
    kNestLevel = 107,
    kTabSpacing = 109,
    kQuoteMarkers,
  };
  // Number takes the allowed range along with the setting, so a level can be 0 to 15. The quote
  // markers have no character limit, as Edit is called without one; Narrow concerns only the
  // layout.
  constexpr int kDeepestLevel = 15;
  SetRows({
      Check(kToolBar, "Show &Tool Bar", ViewShowToolBar),
      Check(kStatusBar, "Show &Status Bar", ViewShowStatusBar),
      ui::Gap(),
      ui::Form({
          {"Ta&b Spacing:",
           WithUnit(Number(kTabSpacing, ArticleTabSpacing, 0, kMaxShort), "characters")},
          {"&Quoted Text Markers:", ui::Narrow(Edit(kQuoteMarkers, ArticleQuotedTextMarkers), 16)},
          {"Scroll &Margins:",
           WithUnit(Number(kScrollMargin, BrowserScrollMargin, 0, kMaxShort), "rows")},
          {"&Follow-Up Indentation:",
           WithUnit(Number(kFollowUpIndent, BrowserFollowUpIndent, 0, kMaxShort), "characters")},
          {"Maximum Follow-Up &Level:", Number(kNestLevel, BrowserMaxNestLevel, 0, kDeepestLevel)},
      }),
  });
}

ColorsPage::ColorsPage() : ConfigPage(kColorsPage) {
  enum { kBrowserNormal = 101, kBrowserUnread, kBrowserSelectedUnread, kArticleNormal, kQuoted };
  SetRows({
      ui::Group("Browsers",
                {ColorRow("&Normal Lines:", kBrowserNormal, ColorsBrowserNormalColor),
                 ColorRow("&Unread Articles:", kBrowserUnread, ColorsBrowserUnreadColor),
                 ColorRow("&Highlighted Unread Articles:", kBrowserSelectedUnread,
                          ColorsBrowserSelectedUnreadColor)}),
      ui::Gap(),
      ui::Group("Articles", {ColorRow("Normal &Text:", kArticleNormal, ColorsArticleNormalColor),
                             ColorRow("&Quoted Text:", kQuoted, ColorsArticleQuotedColor)}),
  });
}

// Colours have their own getter and setter, so the row binds the list itself. The setting is bound
// into the store function, which lets one helper serve the rows of both groups.
ui::Item ColorsPage::ColorRow(std::string_view label, int id, SettingId setting) {
  auto* colors = new TColorList(this, id);
  Bind(GetColorSetting(setting), std::bind_front(&TColorList::SelectColor, colors),
       std::bind_front(&TColorList::GetColor, colors), std::bind_front(SetColorSetting, setting));
  return ui::Row({ui::Wide(ui::Label(label), 30), colors, ui::Stretch()});
}

MessagesPage::MessagesPage() : ConfigPage(kMessagesPage) {
  enum {
    kMailReply = 101,
    kIncludeOriginal,
    kQuotePrefix,
    kFollowUp,
    kLineLength,
    kSaveSent,
    kQuoteForwarded,
    kForward,
  };
  constexpr int kShortestLine = 10;
  constexpr int kLongestLine = 1000;
  SetRows({ui::Form({
      {"&Line Length:",
       WithUnit(Number(kLineLength, MessageLineLength, kShortestLine, kLongestLine), "characters")},
      {Check(kSaveSent, "&Save sent messages in outbox", MessageSaveSentMessages)},
      {Check(kIncludeOriginal, "&Include original text in follow-ups and replies",
             MessageIncludeOriginalText)},
      {Check(kQuoteForwarded, "&Quote original text in forwarded emails",
             MessageQuoteForwardedText)},
      {"&Prefix for Quoted Lines:",
       ui::Narrow(Edit(kQuotePrefix, MessageQuotePrefix, kPrefixLength), 6)},
      {"&Follow-Up Article Introduction:",
       Edit(kFollowUp, MessageFollowUpString, kIntroductionLength)},
      {"&Email Reply Introduction:", Edit(kMailReply, MessageMailReplyString, kIntroductionLength)},
      {"For&warded Email Introduction:", Edit(kForward, MessageForwardString, kIntroductionLength)},
  })});
}

AttachmentsPage::AttachmentsPage() : ConfigPage(kAttachmentsPage) {
  // Choice numbers its buttons upwards from the first id, so kMultiple and kSingle must stay
  // neighbours. kFirstTextMode takes 105 to 107 for its three buttons; an enumerator added right
  // after it would collide with the second of them.
  enum { kMultiple = 101, kSingle, kLinesLabel, kLines, kFirstTextMode };
  constexpr int kFewestLines = 100;
  SetRows({
      ui::Group("Message Partitioning",
                {Choice(kMultiple, AttachmentPartitionMode,
                        {"Send attachment as &Multiple messages (1/N .. N/N)",
                         "Send attachment as a &Single message (1/1)"}),
                 ui::Form({{ui::Label("&Lines per Message:", kLinesLabel),
                            Number(kLines, AttachmentPartitionLines, kFewestLines, kMaxShort)}})}),
      ui::Gap(),
      ui::Group("Message Text",
                {Choice(kFirstTextMode, AttachmentTextMode,
                        {"Send text as a &Preface message (0/N)",
                         "Send text in &First message (1/N)", "&Do not send any text"})}),
  });
  // Both buttons are listed because a click on either changes the answer, though only kMultiple is
  // tested: the line count matters only when the attachment is split.
  EnableBy({kMultiple, kSingle}, [this] {
    EnableItems({kLinesLabel, kLines}, IsItemChecked(kMultiple));
  });
}

// The ids do not follow the order of the boxes on the page; each box is tied to its setting by the
// call that makes it, so moving a row does not change what it edits.
ConfirmationPage::ConfirmationPage() : ConfigPage(kConfirmationPage) {
  enum {
    kDeleteOutbox = 101,
    kDeleteArticle,
    kDeleteGroup,
    kCloseMessage,
    kStopTasks,
    kCloseWithTasks,
    kDefaultYes,
  };
  SetRows({
      ui::Group(
          "Ask for Confirmation To",
          {Check(kDeleteGroup, "Delete &Groups", ConfirmDeleteGroup),
           Check(kDeleteArticle, "Delete &Articles", ConfirmDeleteArticle),
           Check(kDeleteOutbox, "Delete &Outbox messages", ConfirmDeleteOutboxMessage),
           Check(kCloseMessage, "&Close message composition window", ConfirmDeleteOpenMessage),
           Check(kStopTasks, "&Stop online tasks", ConfirmStopTasks),
           Check(kCloseWithTasks, "Close &Program while online tasks are running",
                 ConfirmCloseWithTasks)}),
      ui::Gap(),
      Check(kDefaultYes, "&Default action in confirmation dialogs is YES", ConfirmDefaultAction),
  });
}

}  // namespace nuvel
