// F1 in the dialogs that other dialogs, forms and lists open leads to their own topic.

#include <gmock/gmock.h>

#include "app/dialogs/save_attachment_dlg.h"
#include "app/print/save_articles.h"
#include "online/outbox/signature_table.h"
#include "store/articles/article_list_view.h"
#include "support/app/composer.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"

namespace nuvel {
namespace {

using Opener = std::function<void(const DialogScript&)>;

// One row of the table below. Several rows may share a topic, since more than one button of a
// dialog can lead to a dialog with the same help.
struct NestedDialog {
  std::string_view topic;
  Opener open;  // Brings the dialog up and hands it to the script.
};

TEST(HelpTopics, DialogsOpenedFromDialogsFormsAndListsHaveTheirOwn) {
  TestApp app;
  // With no signature in the table, the signature dialog keeps its button 108 disabled, and the
  // dialog behind it could not be reached.
  SignatureTable signatures;
  signatures.Add(Signature("Home", "At home\r\n"));
  signatures.Save();
  DocMgr& docMgr = NewsReaderApp::GetDocMgr();
  AddGroups(docMgr, {"misc.test"}, /*subscribed=*/true);
  const ArticleListView view(docMgr, GroupListId(docMgr, "misc.test"));
  StoreArticles(view.List(), {{"One", "Subject: One\n\nText\n"}});

  // Nests two DriveDialog calls: the outer script clicks the button, the given script handles the
  // dialog that this brings up, and Escape then closes the outer one. Command and button are
  // captured by value because the opener runs long after these parameters are gone.
  const auto inDialog = [&](int command, int button) -> Opener {
    return [&app, command, button](const DialogScript& script) {
      DriveDialog([&] { app.Command(command); },
                  [&](DialogUser& outer) {
                    DriveDialog([&] { outer.Click(button); }, script);
                    outer.Press(Qt::Key_Escape);
                  });
    };
  };
  // The form is no dialog, so the command runs first, and the click on the form's button is the
  // action that is driven.
  const auto inForm = [&](int command, int button) -> Opener {
    return [&app, command, button](const DialogScript& script) {
      app.Command(command);
      DriveDialog([&] { Composer(app).Click(button); }, script);
    };
  };
  const auto byItself = [](const std::function<void()>& run) -> Opener {
    // Copies run, since the argument is a temporary that ends with the row's initializer.
    return [run](const DialogScript& script) { DriveDialog(run, script); };
  };
  const NestedDialog dialogs[] = {
      {"Signatures", inDialog(CM_SIGNATURES, 102)},
      {"Signatures", inDialog(CM_SIGNATURES, 107)},
      {"Signatures", inDialog(CM_SIGNATURES, 108)},
      {"Fonts", inDialog(CM_PAGESETUP, 111)},
      {"Attaching a file", inForm(CM_NEWEMAIL, FieldPanel::kAttach)},
      {"Saving articles", byItself([&] { SaveArticlesAs(view, SetN::Of({0})); })},
      {"Saving and launching binaries",
       byItself([&] { RunSaveAttachmentDlg(view.List(), SetN::Of({0})); })},
  };
  for (const NestedDialog& dialog : dialogs) {
    // The rows share one loop, so a failure needs the topic to tell which row it came from.
    SCOPED_TRACE(dialog.topic);
    dialog.open([&](DialogUser& user) {
      user.Press(Qt::Key_F1);
      EXPECT_EQ(NewsReaderApp::GetApp().Help().ShownTitle(), dialog.topic);
      // F1 leaves the dialog open. It has to be closed here before the opener can go on to close
      // the dialog around it.
      user.Press(Qt::Key_Escape);
    });
  }
  EXPECT_THAT(app.desktop.Texts(), testing::IsEmpty());
}

}  // namespace
}  // namespace nuvel
