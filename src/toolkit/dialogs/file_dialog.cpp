#include "toolkit/dialogs/file_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

#include "core/base/message_box.h"
#include "core/files/file_path.h"
#include "platform/desktop/qt_text.h"
#include "platform/system/charset.h"
#include "platform/system/event_loop.h"
#include "platform/system/string_resources.h"
#include "toolkit/dialogs/common_dialog_help.h"

namespace nuvel {
namespace {

// Qt takes the pattern from the last parentheses, and shows what stands before them.
QString NameFilter(const FileFilter& filter) {
  // Here "*.*" would hide the files without an extension.
  const std::string pattern = filter.pattern == "*.*" ? "*" : filter.pattern;
  return PathToQt(filter.description + " (" + pattern + ")");
}

// Room for a file's name beside its size, type and date.
constexpr int kWideEnoughChars = 130;
constexpr int kNarrowestNameChars = 20;
constexpr int kScreenShare = 9;  // In tenths of the screen's width.

// The name takes what its neighbours leave, down to a width that still reads.
void FitDetailColumns(QTreeView& details) {
  int neighbours = 0;
  for (int column = 1; column < details.header()->count(); ++column) {
    details.resizeColumnToContents(column);
    neighbours += details.columnWidth(column);
  }
  const int narrowest = kNarrowestNameChars * details.fontMetrics().averageCharWidth();
  details.setColumnWidth(0, std::max(narrowest, details.viewport()->width() - neighbours));
}

// The list's width settles only as the dialog is laid out, and changes when the user resizes it.
class RefitOnResize : public QObject {
 public:
  explicit RefitOnResize(QTreeView& details) : QObject(&details), details_(details) {
    details.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Resize) FitDetailColumns(details_);
    return false;
  }

 private:
  QTreeView& details_;
};

}  // namespace

YFileOpenDialog::YFileOpenDialog(QWidget* parent, FileDlgData& data, int titleId)
    : YFileOpenDialog(parent, titleId, LoadResString(titleId), data) {}

YFileOpenDialog::YFileOpenDialog(QWidget* parent, int resourceId, std::string_view caption,
                                 FileDlgData& data)
    : QFileDialog(parent ? parent->window() : nullptr, ToQt(caption)), data_(data) {
  // The desktop's own dialog has no room for a Help button or further controls.
  setOptions(DontUseNativeDialog | DontConfirmOverwrite | HideNameFilterDetails);
  setFileMode(data.Mode() == OFN_FILEMUSTEXIST ? ExistingFile : AnyFile);
  setAcceptMode(data.Mode() == OFN_FILEMUSTEXIST ? AcceptOpen : AcceptSave);
  const bool isThere = FileSystem::Status(data.InitialDirectory()).isDirectory;
  setDirectory(PathToQt(isThere ? data.InitialDirectory() : CurrentDirectory()));
  ShowFilters();
  selectFile(PathToQt(data.GetFileName()));
  AddHelpButton(*this, resourceId);
  ShowDetailsWhole();
}

// Qt opens the dialog so narrow that sizes, types and dates are cut in the middle.
void YFileOpenDialog::ShowDetailsWhole() {
  const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen();
  const int room = shown ? shown->availableGeometry().width() * kScreenShare / 10 : width();
  resize(std::max(width(), std::min(kWideEnoughChars * fontMetrics().averageCharWidth(), room)),
         height());
  auto* details = findChild<QTreeView*>("treeView");
  auto* files = findChild<QFileSystemModel*>();
  if (!details || !files) return;
  // A folder's files arrive in batches, and are sorted after a delay.
  const auto fit = [details] { FitDetailColumns(*details); };
  connect(files, &QFileSystemModel::rowsInserted, details, fit);
  connect(files, &QFileSystemModel::layoutChanged, details, fit);
  new RefitOnResize(*details);
}

DialogResult YFileOpenDialog::Execute() { return exec() == Accepted ? IDOK : IDCANCEL; }

void YFileOpenDialog::done(int result) {
  RunGuarded([&] {
    if (result == Accepted) {
      const std::string path = ChosenPath();
      if (!FolderIsThere(path) || !FileNameOk(path)) return;
      data_.SetChoice(path, ChosenFilterIndex());
    }
    QFileDialog::done(result);
  });
}

// A file to be made needs its folder; the dialog keeps the name for the user to mend.
bool YFileOpenDialog::FolderIsThere(const std::string& path) const {
  const std::string folder = FilePath(path).Dir();
  if (data_.Mode() != OFN_PATHMUSTEXIST || FileSystem::Status(folder).isDirectory) return true;
  MessageBoxFmt(MB_ICONEXCLAMATION, FromQt(windowTitle()),
                "%.400s\nThis folder does not exist.\n\nPlease choose a folder that exists.",
                PathForDisplay(folder));
  return false;
}

void YFileOpenDialog::AddControls(ui::Item controls) {
  auto* grid = static_cast<QGridLayout*>(layout());
  const ui::Item column = ui::Column({controls});
  grid->addLayout(column.layout, grid->rowCount(), 0, 1, grid->columnCount());
  ui::LinkControls(column);
  resize(width(), height() + column.layout->sizeHint().height());
}

void YFileOpenDialog::ShowFilters() {
  QStringList filters;
  if (data_.CustomFilter()) filters << NameFilter(*data_.CustomFilter());
  for (const FileFilter& filter : data_.Filters()) filters << NameFilter(filter);
  setNameFilters(filters);
  selectNameFilter(filters.value(data_.FilterIndex() - (data_.CustomFilter() ? 0 : 1)));
}

std::string YFileOpenDialog::ChosenPath() const { return PathFromQt(selectedFiles().value(0)); }

int YFileOpenDialog::ChosenFilterIndex() const {
  // selectedNameFilter answers without the pattern, so it cannot be looked up.
  return findChild<QComboBox*>("fileTypeCombo")->currentIndex() + (data_.CustomFilter() ? 0 : 1);
}

}  // namespace nuvel
