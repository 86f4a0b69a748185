/*
 * Runs the preferences as a modal dialog of nine pages and stores the result only on OK. AddPages
 * fills the dialog before it runs; afterwards Save is called on each page, and one flush and
 * announcement follows for them all.
 */
#include "app/preferences/preferences.h"

#include "app/preferences/preference_pages.h"
#include "core/settings/settings_changed.h"
#include "toolkit/tabs/property_dialog.h"

namespace nuvel {
namespace {

constexpr int kPreferencesDialog = 20524;

void AddPages(TPropertyDialog& dialog) {
  dialog.AddPage("User Profile", std::make_unique<UserPage>());
  dialog.AddPage("System Profile", std::make_unique<SystemPage>());
  dialog.AddPage("Online Operation", std::make_unique<OnlinePage>());
  dialog.AddPage("Navigation", std::make_unique<NavPage>());
  dialog.AddPage("Display", std::make_unique<DisplayPage>());
  dialog.AddPage("Colors", std::make_unique<ColorsPage>());
  dialog.AddPage("Message Posting", std::make_unique<MessagesPage>());
  dialog.AddPage("Attachments", std::make_unique<AttachmentsPage>());
  dialog.AddPage("Confirmations", std::make_unique<ConfirmationPage>());
}

}  // namespace

void RunPreferences(QWidget* parent) {
  TPropertyDialog dialog(parent, kPreferencesDialog, "Preferences", kMultiRowTabs | kPagesOnDemand);
  dialog.Item(IDOK)->setFocusPolicy(Qt::ClickFocus);
  AddPages(dialog);
  if (dialog.RunModal() != IDOK) return;
  // The cast holds because AddPages adds only ConfigPage subclasses; a page of another type would
  // make it undefined.
  for (int i = 0; i < dialog.GetPageCount(); ++i)
    static_cast<ConfigPage&>(dialog.GetPage(i)).Save();
  FlushAndAnnounceSettings();
}

}  // namespace nuvel
