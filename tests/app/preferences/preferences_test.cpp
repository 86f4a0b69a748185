/*
 * Tests the preferences dialog: what it stores, what it announces and what takes effect at once.
 * Edit flushes pending settings and runs the dialog with a script, TurnTo moves between pages by
 * keyboard, and the fixture's subscription collects each announced set of changed settings in
 * changes. The tests compare those sets with the stored values, the settings file and the visible
 * frame, also when the file cannot be written or the dialog is cancelled.
 */
#include <gmock/gmock.h>

#include <QToolBar>

#include "core/settings/settings.h"
#include "core/settings/settings_changed.h"
#include "core/time/zoned_time.h"
#include "platform/system/event_loop.h"
#include "support/app/test_app.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/set_printing.h"
#include "support/widgets/dialog_user.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using enum SettingId;

// TurnTo counts key presses from one value to the next, so the order must be that of the tabs.
enum Page { kUser, kSystem, kOnline, kNavigation, kDisplay, kColors, kPosting, kAttach, kConfirm };

SetN Settings(std::initializer_list<SettingId> ids) {
  SetN numbers;
  for (const SettingId id : ids) numbers.Add(static_cast<int>(id));
  return numbers;
}

class Preferences : public testing::Test {
 protected:
  void Edit(const std::function<void(DialogUser&)>& script) {
    // Settings that a test has prepared are flushed first, so that they do not count among the
    // changes made by the dialog.
    FlushSettings();
    // Each run opens a new dialog at its first page, wherever the last script stopped.
    page_ = kUser;
    DriveDialog([&] { app.Command(CM_PREFERENCES); }, script);
  }
  void TurnTo(DialogUser& user, Page page) {
    // page_ is only a count of the turns made here. A script that turns a page by other means
    // would put it out of step.
    for (; page_ < page; ++page_) user.Press(Qt::Key_PageDown, Qt::ControlModifier);
    for (; page_ > page; --page_) user.Press(Qt::Key_PageUp, Qt::ControlModifier);
  }

  TestApp app;
  std::vector<SetN> changes;
  // Declared after changes, so it is destroyed first and the handler cannot write to a vector that
  // is gone.
  Subscription listening =
      WM_SETTINGS_CHANGED.Subscribe([this](const SetN& changed) { changes.push_back(changed); });

 private:
  int page_ = kUser;
};

TEST_F(Preferences, LookingAtEveryPageChangesNothing) {
  SetStringSetting(ProfileOrganization, std::string(200, 'x'));
  // A long text and a byte outside ASCII would show up as changes if a field shortened or
  // converted what it was given.
  SetScrambledSetting(ProfilePassword, "s\xE9same");
  Edit([&](DialogUser& user) {
    TurnTo(user, kConfirm);
    user.Click(IDOK);
  });
  // OK announces once even when nothing changed, with an empty set.
  EXPECT_THAT(changes, ElementsAre(SetN()));
}

TEST_F(Preferences, ChangesOnSeveralPagesAreWrittenAnnouncedAndTakeEffectAtOnce) {
  Edit([&](DialogUser& user) {
    user.Type(101, "Zoë Reader");
    TurnTo(user, kSystem);
    user.Choose(103, "(GMT+05:30) Bombay, Calcutta, Madras, New Delhi, Colombo");
    user.Click(104);
    TurnTo(user, kDisplay);
    user.Click(101);
    user.Type(109, "3");
    TurnTo(user, kColors);
    user.Choose(105, "Teal");
    TurnTo(user, kDisplay);
    // The typed value must survive leaving the page, before anything is stored.
    EXPECT_EQ(user.Text(109), "3");
    TurnTo(user, kConfirm);
    user.Click(102);
    user.Click(IDOK);
  });

  // One announcement covers the changes of all pages together.
  EXPECT_THAT(changes, ElementsAre(Settings({ProfileFullName, TimeZoneMinutesFromGMT,
                                             TimeZoneObserveDST, ViewShowToolBar, ArticleTabSpacing,
                                             ColorsArticleQuotedColor, ConfirmDeleteArticle})));
  EXPECT_FALSE(app.Frame().findChild<QToolBar*>()->isVisible());
  EXPECT_THAT(ZonedTime::NowLocal().FormatRfc822(), testing::EndsWith("+0530"));
  // Reads the settings again, so the checks below see what reached the file and not just values in
  // memory.
  InitSettingsFile();
  // Typed as UTF-8, the letter is stored as the single byte EB.
  EXPECT_EQ(GetStringSetting(ProfileFullName), "Zo\xEB Reader");
  EXPECT_EQ(GetColorSetting(ColorsArticleQuotedColor), (Color{0, 128, 128}));
}

// The zone too: dates are not left in the zone that the file still holds.
TEST_F(Preferences, WindowsAndDatesFollowAlsoWhenTheFileCannotBeWrittenAndTheNextFlushWritesIt) {
  // Nothing may be pending here, or the fault could strike an earlier change instead of the
  // dialog's own.
  FlushSettings();
  {
    const FaultyFileSystem fullDisk(1, Fault::FailOnce);
    // As the menu runs it: what the command raises is shown.
    DriveDialog([&] { RunGuarded([&] { app.Command(CM_PREFERENCES); }); },
                [&](DialogUser& user) {
                  TurnTo(user, kSystem);
                  user.Choose(103, "(GMT+09:00) Tokyo, Osaka, Sapporo, Seoul, Yakutsk");
                  user.Click(104);
                  TurnTo(user, kDisplay);
                  user.Click(101);
                  user.Click(IDOK);
                });
  }
  const SetN changed = Settings({TimeZoneMinutesFromGMT, TimeZoneObserveDST, ViewShowToolBar});
  EXPECT_THAT(changes, ElementsAre(changed));
  EXPECT_FALSE(app.Frame().findChild<QToolBar*>()->isVisible());
  EXPECT_THAT(ZonedTime::NowLocal().FormatRfc822(), testing::EndsWith("+0900"));
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(testing::StartsWith("Unable to write INI file")));
  // The failed write left the changes pending. With the fault out of scope, this flush writes them
  // and returns the same set.
  EXPECT_EQ(FlushSettings(), changed);
  EXPECT_THAT(FileBytes("nuvel.ini"), testing::HasSubstr("ShowToolBar=0\r\n"));
}

TEST_F(Preferences, CancelDropsAlsoWhatWasTypedOnPagesLeftBehind) {
  Edit([&](DialogUser& user) {
    user.Type(101, "Somebody Else");
    TurnTo(user, kNavigation);
    user.Click(101);
    user.Press(Qt::Key_Escape);
  });
  // No announcement at all, unlike OK without changes, which sends an empty set.
  EXPECT_THAT(changes, ElementsAre());
  EXPECT_EQ(FlushSettings(), SetN());
}

TEST_F(Preferences, LoginFieldsFollowTheirBoxesAndKeepTheirTexts) {
  // Counting on, kName is 106 and kPassword 109.
  enum { kLogin = 105, kName, kRemember = 108, kPassword };
  Edit([&](DialogUser& user) {
    EXPECT_FALSE(user.IsEnabled(kName) || user.IsEnabled(kRemember));
    user.Click(kLogin);
    user.Type(kName, "ann");
    // The password needs both boxes: with only the login ticked it stays disabled.
    EXPECT_FALSE(user.IsEnabled(kPassword));
    user.Click(kRemember);
    user.Type(kPassword, "open sesame");
    // Unticking the login disables the fields below it, yet the texts typed there are still stored
    // by OK.
    user.Click(kLogin);
    EXPECT_FALSE(user.IsEnabled(kPassword));
    user.Click(IDOK);
  });
  EXPECT_EQ(GetStringSetting(ProfileUserName), "ann");
  EXPECT_EQ(GetScrambledSetting(ProfilePassword), "open sesame");
  EXPECT_THAT(FileBytes("nuvel.ini"), testing::Not(testing::HasSubstr("sesame")));
}

TEST_F(Preferences, ConfigureButtonsSetTheWholeOnlinePage) {
  const auto configure = [&](int button) {
    Edit([&](DialogUser& user) {
      TurnTo(user, kOnline);
      user.Click(button);
      // After either button the field follows its box, so the button must update the controls'
      // state as well as their values.
      EXPECT_EQ(user.IsEnabled(109), user.IsChecked(106));
      user.Click(IDOK);
    });
    std::vector<int> values;
    for (const SettingId id :
         {OnlineAutoDisconnect, OnlineNoActivityTimeout, OnlineSendKeepAliveMsgs,
          OnlineKeepAlivePeriod, OnlineEnablePriorityTask, OnlineAutoView}) {
      values.push_back(GetIntSetting(id));
    }
    return values;
  };
  EXPECT_THAT(configure(111), ElementsAre(1, 0, 0, 0, 0, 1));
  // This run starts from the values of the first, and five of the six differ, so a value that the
  // button forgot would show.
  EXPECT_THAT(configure(110), ElementsAre(1, 300, 1, 60, 1, 0));
}

TEST_F(Preferences, NumberOutOfRangeIsNeverStored) {
  enum { kMultiple = 101, kSingle, kLines = 104, kLineLength };
  Edit([&](DialogUser& user) {
    TurnTo(user, kPosting);
    // The newline presses OK, which is refused with the first message.
    user.Type(kLineLength, "0\n");
    // Pressed directly because the turn is refused too, with the second message. TurnTo would have
    // counted the page as turned.
    user.Press(Qt::Key_PageDown, Qt::ControlModifier);
    // Typed without choosing a field, so the refusal must have put the focus back into the line
    // length.
    user.TypeKeys("72");
    TurnTo(user, kAttach);
    user.Type(kLines, "1");
    user.Item(kMultiple)->setFocus();
    // Moves the choice away from kMultiple and disables the line count, so its value of 1 is
    // neither complained about nor stored: 100 remains.
    user.Press(Qt::Key_Down);
    EXPECT_FALSE(user.IsEnabled(kLines));
    user.Click(IDOK);
  });
  EXPECT_EQ(app.desktop.messages.size(), 2u);
  EXPECT_EQ(GetIntSetting(MessageLineLength), 72);
  EXPECT_EQ(GetIntSetting(AttachmentPartitionLines), 100);
}

TEST_F(Preferences, ValueThatNoListHasGivesWayOnlyOnAPageThatWasShown) {
  // The zone list has no entry for 345 minutes, which is 5:45 ahead of GMT. Showing the System
  // page therefore replaces it on OK, while the odd colour stays because the Colors page is never
  // turned to.
  SetStringSetting(TimeZoneMinutesFromGMT, "345");
  SetColorSetting(ColorsBrowserUnreadColor, {1, 2, 3});
  Edit([&](DialogUser& user) {
    TurnTo(user, kSystem);
    user.Click(IDOK);
  });
  EXPECT_EQ(GetStringSetting(TimeZoneMinutesFromGMT), "0");
  EXPECT_EQ(GetColorSetting(ColorsBrowserUnreadColor), (Color{1, 2, 3}));
}

}  // namespace
}  // namespace nuvel
