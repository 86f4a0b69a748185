#include "app/dialogs/save_attachment_dlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/news_reader_app.h"
#include "core/documents/list_mapper.h"
#include "online/attachments/binaries.h"
#include "online/tasks/task_mgr.h"
#include "platform/desktop/qt_text.h"
#include "store/articles/article_list_view.h"
#include "toolkit/dialogs/y_dialog.h"

namespace nuvel {
namespace {

constexpr int kSaveAttachmentDialog = 20644;
enum Control { kSections = 101, kUp = 102, kDown = 103, kLaunch = 105, kSave = 106 };
constexpr int kArticleRole = Qt::UserRole;

class SaveAttachmentDlg : public YDialog, private ArticleListView {
 public:
  SaveAttachmentDlg(ArticleList& list, const SetN& selection);

 private:
  void Update(ListUpdateHint hint, int detail, const UpdateArg& argument) override;
  int ArticleAt(int row) const { return sections_->item(row)->data(kArticleRole).toInt(); }
  void Move(int step);
  void UpdateButtons();
  void Save(bool launch);

  QListWidget* sections_ = ui::List(kSections);
};

SaveAttachmentDlg::SaveAttachmentDlg(ArticleList& list, const SetN& selection)
    : YDialog(NewsReaderApp::GetMainWindow(), kSaveAttachmentDialog, "Save Binary Attachment"),
      ArticleListView(list.GetDocMgr(), list.GetDocId()) {
  SetContents(ui::Column({
      ui::Label("&Put the sections of the file in order:"),
      ui::Row({ui::Wide(sections_, 64),
               ui::Column({ui::Button(kUp, "&Up"), ui::Button(kDown, "&Down"), ui::Stretch()})}),
      ui::ButtonRow({ui::Button(kLaunch, "&Launch"), ui::Button(kSave, "&Save"),
                     ui::Button(IDCANCEL, "Cancel"), ui::Button(IDHELP, "Help")}),
  }));
  for (const int article : selection) {
    auto* item = new QListWidgetItem(ToQt(list.GetItem(article).subject), sections_);
    item->setData(kArticleRole, article);
  }
  sections_->setCurrentRow(0);
  OnChange(kSections, [this] { UpdateButtons(); });
  OnCommand(kUp, [this] { Move(-1); });
  OnCommand(kDown, [this] { Move(1); });
  OnCommand(kLaunch, [this] { Save(/*launch=*/true); });
  OnCommand(kSave, [this] { Save(/*launch=*/false); });
  SetDefaultButton(kLaunch);
  UpdateButtons();
}

void SaveAttachmentDlg::Update(ListUpdateHint hint, int, const UpdateArg& argument) {
  if (hint != ListUpdateHint::Reindexed) return;
  for (int row = sections_->count() - 1; row >= 0; --row) {
    const int article = argument.mapper->Map(ArticleAt(row));
    if (article == ListMapper::kGone) {
      delete sections_->takeItem(row);
    } else {
      sections_->item(row)->setData(kArticleRole, article);
    }
  }
  UpdateButtons();
}

void SaveAttachmentDlg::Move(int step) {
  const int row = sections_->currentRow();
  const QSignalBlocker unheard(sections_);
  sections_->insertItem(row + step, sections_->takeItem(row));
  sections_->setCurrentRow(row + step);
  UpdateButtons();
}

void SaveAttachmentDlg::UpdateButtons() {
  const int row = sections_->currentRow();
  const bool canRise = row > 0;
  const bool canSink = row >= 0 && row < sections_->count() - 1;
  const QWidget* focus = focusWidget();
  EnableItem(kUp, canRise);
  EnableItem(kDown, canSink);
  if (focus == Item(kUp) && !canRise) GotoItem(canSink ? kDown : kSections);
  if (focus == Item(kDown) && !canSink) GotoItem(canRise ? kUp : kSections);
  EnableItems({kLaunch, kSave}, sections_->count() > 0);
}

void SaveAttachmentDlg::Save(bool launch) {
  std::vector<int> articles(sections_->count());
  for (int row = 0; row < sections_->count(); ++row) articles[row] = ArticleAt(row);
  SaveSectionsAsFile(NewsReaderApp::GetTaskMgr(), List(), articles, launch);
  CloseWindow(IDOK);
}

}  // namespace

void RunSaveAttachmentDlg(ArticleList& list, const SetN& selection) {
  SaveAttachmentDlg(list, selection).RunModal();
}

}  // namespace nuvel
