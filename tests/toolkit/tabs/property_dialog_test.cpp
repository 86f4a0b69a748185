/*
 * Checks the arithmetic that places tabs in rows, then runs whole modal dialogs built from small
 * test pages. A script acts as the user while the dialog runs; the dialog belongs to the fixture,
 * so its pages can still be read after it closes. A page's value goes into its edit when the page
 * is set up and comes back when the page is applied, and the tests watch when and for which pages
 * that happens.
 */
#include "toolkit/tabs/property_dialog.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>

#include "platform/desktop/help.h"
#include "support/engine/recording_desktop.h"
#include "support/widgets/dialog_user.h"
#include "toolkit/dialogs/num_edit.h"
#include "toolkit/tabs/property_tab.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using Place = TabRows::Place;

// A negative width stands for a tab that cannot be selected; its size is the absolute value.
TabRows Rows(unsigned style, std::initializer_list<int> widths, int bandWidth) {
  constexpr int kArrowsWidth = 32;
  TabRows rows(style);
  for (const int width : widths) rows.Add(std::abs(width), /*selectable=*/width > 0);
  rows.Layout(bandWidth, kArrowsWidth);
  return rows;
}

TEST(TabRows, RowsFillTheBandAndTheChosenOneSwapsWithTheFront) {
  // Row 0 takes the first three tabs, as the 200 no longer fits in 301, and stretches them to fill
  // the band. In row 1, 200 + 100 leaves one pixel, which goes to the last tab, hence 101. The 400
  // is cut to 301 and has row 2 to itself.
  TabRows rows = Rows(kMultiRowTabs, {10, 100, 100, 200, 100, 400}, 301);
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows.PlaceOf(0), (Place{0, 76, 0}));
  EXPECT_EQ(rows.PlaceOf(2), (Place{188, 113, 0}));
  EXPECT_EQ(rows.PlaceOf(4), (Place{200, 101, 1}));
  EXPECT_EQ(rows.PlaceOf(5), (Place{0, 301, 2}));

  // Rows 2 and 0 trade places and row 1 stays where it was: tab 5 is now in front, and tab 1 is
  // found in row 2.
  rows.Reveal(5);
  EXPECT_EQ(rows.TabAt(0, 0), 5);
  EXPECT_EQ(rows.TabAt(0, 1), 3);
  EXPECT_EQ(rows.TabAt(76, 2), 1);
}

TEST(TabRows, SingleRowScrollsUntilTheLastTabIsClearOfTheArrows) {
  // Tabs that fill the band exactly still need no arrows.
  EXPECT_FALSE(Rows(0, {100, 100, 100}, 300).HasArrows());

  TabRows rows = Rows(0, {100, -100, 100, 100, 100}, 300);
  EXPECT_TRUE(rows.CanScrollRight() && !rows.CanScrollLeft());
  // Tab 1 covers 100 to 199 but cannot be selected, so a point on it hits nothing. Tab 2 begins at
  // 200 and can be hit up to 259 only, since the end of the band is kept for the arrows.
  EXPECT_EQ(rows.TabAt(150, 0), std::nullopt);
  EXPECT_EQ(rows.TabAt(259, 0), 2);
  EXPECT_EQ(rows.TabAt(260, 0), std::nullopt);

  // One step puts tab 2 at the left edge, past the unselectable tab 1. Tabs 2 to 4 then reach 300,
  // beyond the 260 usable, so there is more to scroll.
  rows.Scroll(1);
  EXPECT_EQ(rows.TabAt(0, 0), 2);
  EXPECT_TRUE(rows.CanScrollRight());
  rows.Reveal(4);
  // Tab 4 already ends at 200, clear of the arrows, so this step changes nothing.
  rows.Scroll(1);
  EXPECT_EQ(rows.PlaceOf(4), (Place{100, 100, 0}));
  rows.Reveal(0);
  EXPECT_FALSE(rows.CanScrollLeft());
}

enum Control { kNumber = 101, kBox, kList };

// Its resource id is its index + 1.
class NumberPage : public TPropertyPage {
 public:
  explicit NumberPage(int id) : TPropertyPage(id) {
    QComboBox* list = ui::Combo(kList);
    list->addItems({"a", "b"});
    SetContents(ui::Form({{"&Number:", edit}, {ui::Check(kBox, "&Box")}, {list}}));
  }

  // Lets a test make the page object without typing a bad number.
  bool CanLeave() override { return agrees; }
  bool Apply() override {
    value = edit->GetValue();
    ++applied;
    return true;
  }
  void SetupWindow() override { edit->SetValue(value); }

  // Made before the constructor's body runs, which puts it into the form. A number above 99 is out
  // of range and is refused.
  NumEdit* edit = new NumEdit(this, kNumber, 0, 99);
  int64_t value = 1;
  int applied = 0;
  bool agrees = true;
};

class PropertyDialogs : public testing::Test {
 protected:
  // The first of the four pages cannot be selected.
  void Build(unsigned style) {
    dialog = std::make_unique<TPropertyDialog>(nullptr, 900, "Pages", style);
    for (const char* caption :
         {"&Locked", "&First && foremost", "&Second of three", "&Third page"}) {
      // The index is read before the page is added, so page 0 gets id 1 and is the one that cannot
      // be selected.
      const int index = dialog->GetPageCount();
      dialog->AddPage(caption, std::make_unique<NumberPage>(index + 1), /*selectable=*/index > 0);
    }
  }
  int Run(const std::function<void(DialogUser&)>& script) {
    int result = 0;
    DriveDialog([&] { result = dialog->RunModal(); }, script);
    return result;
  }
  NumberPage& Page(int index) { return static_cast<NumberPage&>(dialog->GetPage(index)); }
  TPropertyTab* Strip() { return dialog->Item<TPropertyTab>(TPropertyTab::kControlId); }
  void ClickTab(DialogUser& user, int index) {
    user.ClickAt(Strip(), Strip()->TabRect(index).center());
  }

  RecordingDesktop desktop;
  std::unique_ptr<TPropertyDialog> dialog;
};

TEST_F(PropertyDialogs, KeysChangeThePage) {
  // Movement wraps and skips the locked page 0: Page Down goes from 3 to 1, and Left from 1 to 3.
  // Away from the strip, Page Down needs Ctrl. Alt with a caption's letter works from any of the
  // controls tried, but Alt+L leaves page 2 in place because its page is locked.
  const struct {
    int focus;
    Qt::Key key;
    Qt::KeyboardModifier modifier;
    int page;
  } steps[] = {
      {TPropertyTab::kControlId, Qt::Key_Right, Qt::NoModifier, 2},
      {TPropertyTab::kControlId, Qt::Key_Right, Qt::ControlModifier, 2},
      {TPropertyTab::kControlId, Qt::Key_Down, Qt::NoModifier, 3},
      {TPropertyTab::kControlId, Qt::Key_PageDown, Qt::NoModifier, 1},
      {TPropertyTab::kControlId, Qt::Key_Left, Qt::NoModifier, 3},
      {kNumber, Qt::Key_PageDown, Qt::NoModifier, 3},
      {kList, Qt::Key_PageDown, Qt::ControlModifier, 1},
      {IDCANCEL, Qt::Key_PageUp, Qt::ControlModifier, 3},
      {kNumber, Qt::Key_S, Qt::AltModifier, 2},
      {kBox, Qt::Key_L, Qt::AltModifier, 2},
      {IDOK, Qt::Key_F, Qt::AltModifier, 1},
  };
  Build(0);
  Run([&](DialogUser& user) {
    EXPECT_EQ(Strip()->Current(), 1);
    for (const auto& step : steps) {
      user.Item(step.focus)->setFocus();
      user.Press(step.key, step.modifier);
      EXPECT_EQ(Strip()->Current(), step.page) << "step " << &step - steps;
      EXPECT_TRUE(Page(step.page).isVisible());
    }
    user.Click(IDCANCEL);
  });
}

TEST_F(PropertyDialogs, StripPageAndButtonsAreOneDialog) {
  // Declared ahead of the subscription, whose callback writes to it, so it outlives the callback.
  std::vector<int> help;
  const Subscription requests = WM_HELP_CONTEXT.Subscribe([&](int id) { help.push_back(id); });
  Build(kMultiRowTabs | kPagesOnDemand);
  const int result = Run([&](DialogUser& user) {
    // The locked tab ignores the click. The second click on tab 2, which is already current, only
    // moves the focus to the strip.
    ClickTab(user, 0);
    ClickTab(user, 2);
    user.Item(kNumber)->setFocus();
    ClickTab(user, 2);
    EXPECT_EQ(user.Focus(), TPropertyTab::kControlId);
    for (const int id : std::initializer_list<int>{kNumber, kBox, kList, IDOK, IDCANCEL, IDHELP,
                                                   TPropertyTab::kControlId}) {
      user.Press(Qt::Key_Tab);
      EXPECT_EQ(user.Focus(), id);
    }
    user.Press(Qt::Key_N, Qt::AltModifier);
    user.TypeKeys("42");
    user.Click(IDHELP);
    user.Press(Qt::Key_B, Qt::AltModifier);
    user.Press(Qt::Key_F1);
    user.Press(Qt::Key_Return);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Page(2).value, 42);
  // Both requests carry the id of the page shown, index 2 + 1, whether they come from the button
  // or from F1.
  EXPECT_THAT(help, ElementsAre(3, 3));
}

TEST_F(PropertyDialogs, PageOnDemandIsAppliedWhenLeftAndNeverWhenUnseen) {
  Build(kMultiRowTabs | kPagesOnDemand);
  Run([&](DialogUser& user) {
    // 100 is above the edit's limit of 99, so the page may not be left and one message appears.
    user.Type(kNumber, "100");
    ClickTab(user, 2);
    EXPECT_EQ(Strip()->Current(), 1);
    EXPECT_EQ(desktop.messages.size(), 1u);
    // Goes straight into the refused number and replaces it.
    user.TypeKeys("7");
    ClickTab(user, 2);
    // Leaving has applied the 7. The increment then changes the page's value behind the edit, and
    // the 8 seen on return shows that the page is set up anew from it.
    EXPECT_EQ(Page(1).value++, 7);
    ClickTab(user, 1);
    EXPECT_EQ(user.Text(kNumber), "8");
    user.Click(IDOK);
  });
  EXPECT_EQ(Page(3).applied, 0);
}

TEST_F(PropertyDialogs, OkBringsUpThePageThatObjectsAndAppliesNone) {
  Build(0);
  Page(3).agrees = false;
  const int result = Run([&](DialogUser& user) {
    user.Click(IDOK);
    // Page 3 objects, so OK brings it up and keeps the dialog open, without a message of its own.
    EXPECT_EQ(Strip()->Current(), 3);

    Page(3).agrees = true;
    user.Type(kNumber, "100");
    // Without kPagesOnDemand a page holding a bad number can be left; the number is checked on OK.
    ClickTab(user, 1);
    // The page must already be in front while the message is up, so that the user sees what it is
    // about.
    desktop.whileShown = [&] { EXPECT_EQ(Strip()->Current(), 3); };
    user.Click(IDOK);
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(user.Focus(), kNumber);
    user.Press(Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
  // Page 1 had no objection, yet it is not applied, since every page must agree before the first
  // one is applied.
  EXPECT_EQ(Page(1).applied, 0);
}

TEST_F(PropertyDialogs, NarrowStripScrollsByItsArrowsAndFollowsTheKeys) {
  Build(0);
  Strip()->setFixedWidth(260);
  Run([&](DialogUser& user) {
    const int before = Strip()->TabRect(1).left();
    // Scrolling by the arrow moves the tabs but not the choice.
    user.ClickAt(Strip(), Strip()->ArrowRect(1).center());
    EXPECT_LT(Strip()->TabRect(1).left(), before);
    EXPECT_EQ(Strip()->Current(), 1);
    // Wraps from page 1 past the locked tab to page 3, whose tab must be scrolled clear of the
    // arrows.
    user.Press(Qt::Key_Left);
    EXPECT_LT(Strip()->TabRect(3).right(), Strip()->ArrowRect(-1).left());
    user.Click(IDCANCEL);
  });
}

TEST_F(PropertyDialogs, RunsWithoutPages) {
  dialog = std::make_unique<TPropertyDialog>(nullptr, 900, "Pages", 0);
  const int result = Run([](DialogUser& user) {
    // Changing the page, asking for help and pressing OK must all cope with there being no current
    // page.
    user.Press(Qt::Key_PageDown, Qt::ControlModifier);
    user.Press(Qt::Key_F1);
    user.Click(IDOK);
  });
  EXPECT_EQ(result, IDOK);
}

}  // namespace
}  // namespace nuvel
