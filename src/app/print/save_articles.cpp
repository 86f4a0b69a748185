/*
 * Saves the selected articles as text in one file. SaveArticlesAs asks for the path and the
 * options, Save opens the file and turns an XError into a message, and WriteArticles lets
 * ArticleSaver build one article at a time in memory and writes it before the next is read. The
 * selection is made before the dialog opens and is used until the end.
 */
#include "app/print/save_articles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <sstream>
#include <utility>

#include "app/news_reader_app.h"
#include "app/print/article_selection.h"
#include "app/print/header_lines.h"
#include "core/base/message_box.h"
#include "core/base/strings.h"
#include "core/files/file_stream.h"
#include "core/grammar/msg_scanner.h"
#include "platform/system/charset.h"
#include "toolkit/dialogs/file_dialog.h"
#include "toolkit/dialogs/radio_group.h"

namespace nuvel {
namespace {

constexpr std::string_view kCaption = "Save Article As";

class SaveArticleDlg : public YFileOpenDialog {
 public:
  SaveArticleDlg(QWidget* parent, FileDlgData& fileData)
      : YFileOpenDialog(parent, kResourceId, kCaption, fileData) {
    AddControls(ui::Column({
        ui::Group("Header Fields", {ui::Radios(kFirstHeaderChoice, kHeaderChoiceTexts)}),
        append_,
    }));
    headerChoices_.SetSelection(GetIntSetting(SettingId::ArticleSaveArticleFields));
    append_->setChecked(GetIntSetting(SettingId::ArticleSaveArticleAppend) != 0);
  }

  HeaderChoice Choice() const { return HeaderChoiceOf(headerChoices_.GetSelection()); }
  bool Appends() const { return append_->isChecked(); }

 private:
  static constexpr int kResourceId = 20647;
  static constexpr int kFirstHeaderChoice = 101;
  static constexpr int kAppend = 104;

  // Asks only where a regular file would be replaced; No is the default button, so a hasty Enter
  // overwrites nothing.
  bool FileNameOk(const std::string& path) override {
    if (Appends() || FileSystem::Status(path).kind != FileKind::Regular) return true;
    return MessageBoxFmt(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, kCaption,
                         "%.400s\nThis file already exists.\n\nReplace existing file?",
                         PathForDisplay(path)) == IDYES;
  }

  RadioGroup headerChoices_{this, kFirstHeaderChoice, 3};
  QCheckBox* append_ = ui::Check(kAppend, "Append to &Existing file");
};

// Each article goes into the file only once it has been read whole.
class ArticleSaver : public ArticleBodyReader {
 public:
  explicit ArticleSaver(HeaderChoice choice) : choice_(choice) {}

  void Read(std::istream* text, size_t /*length*/) override {
    // Emptied first, so that an article without a text adds nothing instead of the previous one
    // again.
    article_.str({});
    if (!text) return;
    // The empty line goes between articles. Those without a text have returned above and do not
    // use up isFirst_.
    if (!std::exchange(isFirst_, false)) article_ << kCrLf;
    article_ << kArticleRule << kCrLf;
    MSGScanner scanner(*text);
    // Has to run even for HeaderChoice::None, since it moves the scanner on to the body that
    // CopyBody copies.
    for (const HeaderLine& line : ReadHeaderLines(scanner, choice_)) {
      article_ << line.name << line.value << kCrLf;
    }
    if (choice_ != HeaderChoice::None) article_ << kCrLf;
    scanner.CopyBody(article_, MsgScanMode::PlainBody);
  }

  std::string Article() const { return article_.str(); }

 private:
  std::ostringstream article_;
  HeaderChoice choice_;
  bool isFirst_ = true;
};

void WriteArticles(const ArticleSelection& selection, HeaderChoice choice, File& file) {
  // Starts at the end of the file, which is 0 after truncation and behind the old text when
  // appending.
  OFileStream out(file, file.Length());
  ArticleSaver saver(choice);
  for (const int article : selection.Articles()) {
    selection.List().ReadBody(article, saver);
    // Reached only when ReadBody returns, so an exception in the middle of an article leaves none
    // of it in the file.
    out << saver.Article() << std::flush;
  }
  out.flush();
}

// True when every article went into the file.
bool Save(const ArticleSelection& selection, const std::string& path, HeaderChoice choice,
          bool appends) {
  // Declared outside the try block so that the handler can tell a file that failed to open from
  // one that failed later.
  File file;
  try {
    const HourGlass wait;
    file = File(path, appends ? OpenMode::Update : OpenMode::Truncate);
    WriteArticles(selection, choice, file);
    return true;
  } catch (const XError&) {
    MessageBoxFmt(MB_ICONEXCLAMATION, kCaption,
                  file.IsOpen() ? "An error occurred writing file \"%s\".  Some of the article(s) "
                                  "may not have been saved."
                                : "Unable to create file \"%s\".",
                  PathForDisplay(path));
    return false;
  }
}

}  // namespace

void SaveArticlesAs(const ArticleListView& view, const SetN& articles) {
  const ArticleSelection selection(view, articles);
  if (!selection.HasStoredText()) {
    MessageBoxFmt(MB_ICONEXCLAMATION, kCaption, kNothingRetrieved, "save");
    return;
  }
  FileDlgData data(OFN_PATHMUSTEXIST, kTextFilesFilter, SettingId::DirectoriesFiles);
  SaveArticleDlg dialog(NewsReaderApp::GetMainWindow(), data);
  if (dialog.Execute() != IDOK) return;
  // The options are kept even when saving fails; Remember is called only on success.
  SetIntSetting(SettingId::ArticleSaveArticleFields, static_cast<int>(dialog.Choice()));
  SetIntSetting(SettingId::ArticleSaveArticleAppend, dialog.Appends());
  if (Save(selection, data.GetFileName(), dialog.Choice(), dialog.Appends())) data.Remember();
}

}  // namespace nuvel
