/*
 * Drives printing and saving of selected articles through the real dialogs and compares what comes
 * out, a PDF turned back into text or a plain file, with the expected lines. The fixture sets up
 * an application with one group and a list view on it; the tests first store articles there, then
 * name them by their positions in that list. Print goes straight to the printout class, whereas
 * Save and the tests with DriveDialog answer a dialog by script. The files have relative names in
 * the working directory, and message boxes are collected in app.desktop instead of being shown.
 */
#include <gmock/gmock.h>

#include <QFontDialog>
#include <QLineEdit>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>

#include "app/print/article_printout.h"
#include "app/print/line_measure.h"
#include "app/print/page_setup_dlg.h"
#include "app/print/print_articles.h"
#include "app/print/save_articles.h"
#include "core/base/format.h"
#include "core/base/strings.h"
#include "core/base/xerror.h"
#include "core/settings/ini.h"
#include "core/settings/settings.h"
#include "support/app/test_app.h"
#include "support/engine/faulty_file_system.h"
#include "support/engine/stored_articles.h"
#include "support/engine/test_store.h"
#include "support/widgets/dialog_user.h"

namespace nuvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;
using testing::StrEq;

using Pages = std::vector<std::string>;

// The lines of each page, with single blanks between their words.
Pages ReadPdf() {
  // A missing PDF counts as no pages, so tests can expect a size of zero where nothing should be
  // printed.
  if (!FileSystem::NameIsTaken("out.pdf")) return {};
  EXPECT_EQ(std::system("pdftotext -layout -enc Latin1 out.pdf out.txt"), 0);
  const std::string text = FileBytes("out.txt");
  Pages pages;
  // pdftotext ends a page with a form feed, hence the outermost split.
  for (const std::string_view page : SplitWords(text, "\f")) {
    std::string& lines = pages.emplace_back();
    for (const std::string_view line : SplitWords(page, "\n")) {
      for (const std::string_view word : SplitWords(line, " ")) lines.append(word).append(" ");
      // The blank after the line's last word becomes the newline. For an empty line further down,
      // the character overwritten is already a newline, so blank lines vanish from the result.
      lines.back() = '\n';
    }
  }
  return pages;
}

class Articles : public testing::Test {
 protected:
  // The group has to exist before its id can be looked up for the view.
  Articles() {
    AddGroups(NewsReaderApp::GetDocMgr(), {"test.group"});
    view.Attach(GroupListId(NewsReaderApp::GetDocMgr(), "test.group"));
  }

  // A thread of two, an article without a body, and one more.
  void StoreSome() {
    // The texts hold the awkward cases: a field name in lower case, a subject folded onto a second
    // line, a Latin-1 byte, a line with a single dot, and a tab. The entry at position 2 has only
    // a subject, so it yields no output in any test.
    StoreArticles(view.List(),
                  {{"Tea", "Path: x\nsubject:  Tea\n\tfor two\nFrom: Ann\n\nCaf\xE9?\n\n.\n"},
                   {"Re: Tea", "Subject: Re: Tea\n\nNo\tthanks\n", "<1@stored.example>"},
                   {"Unfetched"},
                   {"Cake", "Subject: Cake\n\nYes\n"}});
  }

  // The second article's last line is cut from the data file.
  void StoreAShortAndACutArticle() {
    std::string lines;
    for (int line = 1; line <= 40; ++line)
      lines += FormatString("line %02d of a long answer\n", line);
    StoreArticles(view.List(), {{"Tea", "Subject: Tea\n\nShort\n"}, {"Long", "\n" + lines}});
    const std::string data = "00000001.dat";
    std::filesystem::resize_file(data, FileBytes(data).rfind("line 40"));
  }

  // The old file is removed first, so that pages left by an earlier call cannot pass for new ones.
  // The result is read from out.pdf whatever `file` is; another name is of use only where the call
  // is expected to throw.
  Pages Print(const SetN& articles, const char* file = "out.pdf") {
    std::remove(file);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(file);
    // The fixed paper size keeps page counts independent of the machine's default printer.
    printer.setPageSize(QPageSize(QPageSize::A4));
    ArticlePrintout(view, articles).Print(printer);
    return ReadPdf();
  }

  void Save(const SetN& articles, const std::function<void(DialogUser&)>& script) {
    DriveDialog([&] { SaveArticlesAs(view, articles); }, script);
  }

  // The order matters: the view is built from the document manager that the application provides,
  // and goes before it on destruction.
  TestApp app;
  ArticleListView view{NewsReaderApp::GetDocMgr()};
  const SetN all = SetN::Of({0, 1, 2, 3});
};

using Printing = Articles;
using Saving = Articles;

TEST_F(Printing, GoesThroughThePrintDialogWithTheChosenHeaderFields) {
  StoreSome();
  // With an output file preset, Return in the print dialog is enough and no real printer is
  // needed.
  app.Frame().GetPrinter().setOutputFileName(QString::fromStdString(app.workspace.Path()) +
                                             "/out.pdf");
  DriveDialog([&] { PrintArticles(view, SetN::Of({0})); },
              [](DialogUser& user) { user.Press(Qt::Key_Return); });
  // The default prints four fixed fields; those the article lacks, here Newsgroups and Date,
  // appear with an empty value. "Subject" is found although the article spells it in lower case,
  // and its folded lines are joined.
  EXPECT_THAT(ReadPdf(), ElementsAre("Tea Page 1\n========\nNewsgroups:\nSubject: Tea for two\n"
                                     "From: Ann\nDate:\nCaf\xE9?\n.\n"));
  // With 2 the article's own header is printed: Path is included, the field name keeps its lower
  // case, and no empty fields are added.
  SetIntSetting(SettingId::PrintFields, 2);
  EXPECT_THAT(Print(SetN::Of({0})),
              ElementsAre("Tea Page 1\n========\nPath: x\nsubject: Tea for two\nFrom: Ann\n"
                          "Caf\xE9?\n.\n"));
}

TEST_F(Printing, BreaksPagesAsChosenAndLeavesNoneEmpty) {
  StoreSome();
  SetIntSetting(SettingId::PrintFields, 0);
  // 0 runs the articles on, 1 starts a page for each article, 2 for each thread. Of the four
  // selected articles three have a text, hence three pages with 1; with 2 the reply shares the
  // page of "Tea", which leaves two.
  EXPECT_THAT(Print(all), SizeIs(1));
  SetIntSetting(SettingId::PrintPageBreaks, 1);
  EXPECT_THAT(Print(all), SizeIs(3));
  SetIntSetting(SettingId::PrintPageBreaks, 2);
  EXPECT_THAT(Print(all), ElementsAre("Tea Page 1\n========\nCaf\xE9?\n.\n========\nNo thanks\n",
                                      "Cake Page 2\n========\nYes\n"));
  EXPECT_THAT(Print(SetN::Of({2})), SizeIs(0));
  EXPECT_THROW(Print(all, "missing/out.pdf"), XError);
}

TEST_F(Printing, ALongLineIsPrintedInFullAcrossPages) {
  std::string line;
  for (int word = 0; word < 2000; ++word) line += "w" + std::to_string(word) + " ";
  // The subject of 200 letters is wider than the page, so the page title must be shortened without
  // losing the page number behind it.
  StoreArticles(view.List(), {{std::string(200, 'S'), "\n" + line + "\n"}});
  SetIntSetting(SettingId::PrintFields, 0);
  const Pages pages = Print(SetN::Of({0}));
  ASSERT_GT(pages.size(), 1u);
  EXPECT_THAT(pages[1], testing::ContainsRegex("^S{30,150} Page 2\n"));
  std::string printed;
  // Dropping the title line of each page leaves the text alone. The separator is printed only
  // once, ahead of the first word, so a lost, repeated or reordered word at a page break would
  // show in the comparison.
  for (const std::string& page : pages) printed += page.substr(page.find('\n') + 1);
  EXPECT_EQ(OnOneLine(printed), "======== " + line);
}

// Printed to a file, a cut article would pass for the whole of it.
TEST_F(Printing, ArticleThatCannotBeReadWholeIsNotPrintedEvenInPart) {
  StoreAShortAndACutArticle();
  SetIntSetting(SettingId::PrintFields, 0);
  EXPECT_THROW(Print(SetN::Of({0, 1})), XError);
  // The first article was already finished when the second failed, so its page remains; none of
  // the 39 readable lines of the second may follow it.
  EXPECT_THAT(ReadPdf(), ElementsAre("Tea Page 1\n========\nShort\n"));
}

TEST_F(Printing, AdvancesWhateverTheMarginsLeave) {
  StoreSome();
  SetIntSetting(SettingId::PrintFields, 0);
  // Margins are in hundredths, so this is 99.99 and leaves no width. A line must still take one
  // character, or the printout would never get to the end of the text.
  SetIntSetting(SettingId::PrintRightMargin, 9999);
  EXPECT_THAT(Print(SetN::Of({3})), ElementsAre(HasSubstr("=\n=\nY\ne\ns\n")));
  // Here no height is left for a line. The printout has to end without pages instead of starting
  // new ones forever.
  SetIntSetting(SettingId::PrintTopMargin, 1030);
  EXPECT_THAT(Print(all), SizeIs(0));
}

TEST(LineMeasure, BreaksBehindAWordOrElseWhereTheLineIsFull) {
  LineMeasure measure;
  measure.widths.fill(1);
  measure.tabWidth = 4;
  // With a width of 6, "abc def" needs 7 and breaks behind "abc", at 3. "abcdefgh" has no blank
  // and is cut at 6. The leading blanks of "  abcdefg" do not count as a place to break, since no
  // word precedes them. In "a\tbcd" the tab is such a place, which gives 1.
  const std::pair<std::string_view, size_t> cases[] = {
      {"abcdef", 6},   {"abc def", 3},   {"abcdef g", 6},
      {"abcdefgh", 6}, {"  abcdefg", 6}, {"a\tbcd", 1},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(measure.FirstPiece(text, 6), length) << text;
  // Four letters, four columns for the tab and one letter make 9.
  EXPECT_EQ(measure.Width("abcd\te"), 9);
}

TEST(PageSetup, StoresWhatIsValidAndRefusesTheRest) {
  TestApp app;
  const auto open = [&] { app.Command(CM_PAGESETUP); };
  DriveDialog(open, [&](DialogUser& user) {
    EXPECT_EQ(user.Text(101), "0.75");
    // Both entries are refused with a message and the dialog stays open: 100 is itself out of
    // range, and 1.2.3 has a second point.
    for (const char* invalid : {"100", "1.2.3"}) {
      user.Type(104, invalid);
      user.Click(IDOK);
      ASSERT_TRUE(user.IsOpen());
    }
    // The margins are stored in hundredths: 1.5 becomes 150, .259 is cut to 25 and not rounded to
    // 26, -2x counts as 2 and becomes 200, and 99.99 becomes 9999, the largest value tried that is
    // accepted.
    user.Type(101, "1.5");
    user.Type(102, ".259");
    user.Type(103, "-2x");
    user.Type(104, "99.99");
    user.Click(107);
    user.Click(108);
    // The font dialog opens on top of the page setup, so its script is nested in the outer one.
    DriveDialog([&] { user.Click(111); },
                [](DialogUser& fonts) {
                  static_cast<QFontDialog*>(fonts.Form())->setCurrentFont(QFont("DejaVu Sans", 14));
                  fonts.Press(Qt::Key_Return);
                });
    user.Click(IDOK);
  });
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(HasSubstr("0.00 to 100.00"), testing::_));
  EXPECT_THAT(FileBytes("nuvel.ini"),
              HasSubstr("LeftMargin=150\r\nTopMargin=25\r\nRightMargin=200\r\nBottomMargin=9999\r\n"
                        "Fields=0\r\nPageBreaks=2\r\n"));
  // The font size is stored in tenths of a point, so 14 points appear as 140.
  EXPECT_THAT(IniGetString("Print", "Font", ""), HasSubstr(", 140,"));
}

TEST_F(Saving, WritesTheChosenFieldsAndAppendsWithoutAsking) {
  StoreSome();
  Save(all, [](DialogUser& user) {
    user.Click(101);
    user.ChooseFile("saved.txt");
  });
  // A separator line precedes each article and an empty line parts it from the one before. Unlike
  // in the PDF, tabs and blank lines are seen here as they were stored.
  const std::string bodies =
      WithCrLf("========\nCaf\xE9?\n\n.\n\n========\nNo\tthanks\n\n========\nYes\n");
  EXPECT_EQ(FileBytes("saved.txt"), bodies);

  Save(SetN::Of({3}), [](DialogUser& user) {
    // The choice made in the first save is still set when the dialog opens again. 102 then selects
    // the four fixed fields and 104 appending, which is why no question about the existing file
    // follows.
    EXPECT_TRUE(user.IsChecked(101));
    user.Click(102);
    user.Click(104);
    user.ChooseFile("saved.txt");
  });
  EXPECT_EQ(FileBytes("saved.txt"),
            bodies + WithCrLf("========\nNewsgroups: \nSubject: Cake\nFrom: \nDate: \n\nYes\n"));
  EXPECT_THAT(app.desktop.Texts(), SizeIs(0));
}

TEST_F(Saving, ReplacesAFileOnlyAfterAYes) {
  StoreSome();
  // The old content is longer than the new, so a file that was overwritten without being shortened
  // would be noticed.
  PutFile("saved.txt", std::string(500, 'x'));
  app.desktop.answers = {IDNO, IDYES};
  Save(SetN::Of({0}), [](DialogUser& user) {
    user.Click(103);
    user.ChooseFile("saved.txt");
    // After the No the dialog is still open and the file untouched; the second choice of the same
    // name uses up the Yes.
    EXPECT_THAT(FileBytes("saved.txt"), SizeIs(500));
    user.ChooseFile("saved.txt");
  });
  EXPECT_EQ(FileBytes("saved.txt"),
            WithCrLf("========\nPath: x\nsubject:  Tea for two\nFrom: Ann\n\nCaf\xE9?\n\n.\n"));
}

TEST_F(Saving, KeepsToItsArticlesWhenTheListChangesMeanwhile) {
  StoreSome();
  Save(SetN::Of({3}), [&](DialogUser& user) {
    // Deleting the first article moves "Cake" from position 3 to 2 while the dialog is open. The
    // selection must therefore be resolved to articles before the dialog runs, not afterwards.
    view.List().DeleteSelected(SetN::Of({0}));
    user.ChooseFile("saved.txt");
  });
  EXPECT_THAT(FileBytes("saved.txt"), HasSubstr("Cake"));
}

TEST_F(Saving, ReportsAFileThatCannotBeMadeOrWritten) {
  StoreSome();
  app.Settle();
  // The first file operation of a save makes the file and the second writes to it, so failing one
  // after the other brings up both messages. A new fault object in each pass starts the count
  // again.
  for (const int operation : {1, 2}) {
    const FaultyFileSystem faults(operation, Fault::FailOnce);
    Save(all, [](DialogUser& user) { user.ChooseFile("saved.txt"); });
  }
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(StartsWith("Unable to create file \"/"),
                                               StartsWith("An error occurred writing file")));
}

TEST_F(Saving, ArticleThatCannotBeReadWholeGoesIntoTheFileNotEvenInPart) {
  StoreAShortAndACutArticle();
  Save(SetN::Of({0, 1}), [](DialogUser& user) {
    user.Click(101);
    user.ChooseFile("saved.txt");
  });
  EXPECT_EQ(FileBytes("saved.txt"), WithCrLf("========\nShort\n"));
  // A failure to read the article is reported in the same words as a failure to write.
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(StartsWith("An error occurred writing file")));
}

TEST_F(Saving, RefusesAMissingFolderAndRemembersOnlyAFolderThatWasSavedIn) {
  StoreSome();
  const std::string remembered = app.workspace.Path() + "/, *.txt, 1";
  SetStringSetting(SettingId::DirectoriesFiles, remembered);
  Save(all, [](DialogUser& user) {
    user.ChooseFile("missing/saved.txt");
    ASSERT_TRUE(user.IsOpen());
    // The typed name stays in the field for correction. "fileNameEdit" is the object name of the
    // input line in Qt's own file dialog.
    EXPECT_EQ(user.Form()->findChild<QLineEdit*>("fileNameEdit")->text(), "missing/saved.txt");
    user.ChooseFile("saved.txt");
  });
  EXPECT_THAT(app.desktop.Texts(),
              ElementsAre(HasSubstr("/missing/\nThis folder does not exist.")));
  EXPECT_FALSE(FileSystem::NameIsTaken("missing"));
  EXPECT_THAT(FileBytes("saved.txt"), HasSubstr("Cake"));

  std::filesystem::create_directory("other");
  // The save into the existing folder "other" fails at its first operation, so that folder must
  // not replace the remembered one.
  const FaultyFileSystem faults(1, Fault::FailOnce);
  Save(all, [](DialogUser& user) { user.ChooseFile("other/saved.txt"); });
  EXPECT_EQ(GetStringSetting(SettingId::DirectoriesFiles), remembered);
}

// Nothing to print or save: the file chosen before stays as it was.
TEST_F(Articles, SaysSoWhenNoSelectedArticleHasBeenRetrieved) {
  StoreSome();
  PutFile("saved.txt", "kept");
  // With appending off and a Yes waiting, a save that went ahead would replace the file. That it
  // still holds "kept" shows that the check comes before the file is touched.
  SetIntSetting(SettingId::ArticleSaveArticleAppend, 0);
  app.desktop.answers = {IDYES};
  SaveArticlesAs(view, SetN::Of({2}));
  PrintArticles(view, SetN::Of({2}));
  EXPECT_EQ(FileBytes("saved.txt"), "kept");
  const auto nothingTo = [](const char* what) {
    return StrEq(
        std::string("Sorry!  None of the selected articles has been retrieved, so there is "
                    "nothing to ") +
        what + ".");
  };
  EXPECT_THAT(app.desktop.Texts(), ElementsAre(nothingTo("save"), nothingTo("print")));
}

// File > Save Articles As and File > Print of the newsgroup window take the thread that is chosen.
TEST(FromTheNewsgroupWindow, AThreadIsSavedAndPrinted) {
  TestApp app;
  DocMgr& docMgr = NewsReaderApp::GetDocMgr();
  AddGroups(docMgr, {"misc.test"}, /*subscribed=*/true);
  StoreArticles(ArticleListView(docMgr, GroupListId(docMgr, "misc.test")).List(),
                {{"Tea", "Subject: Tea\n\nMilk?\n"},
                 {"Re: Tea", "Subject: Re: Tea\n\nLemon\n", "<1@stored.example>"},
                 {"Cake", "Subject: Cake\n\nYes\n"}});
  // A collapsed thread is a single row, yet the commands must take both of its articles. The
  // settings are made before the restart so that the window comes up with them.
  SetIntSetting(SettingId::BrowserCollapseThreads, 1);
  SetIntSetting(SettingId::PrintFields, 0);
  SetIntSetting(SettingId::PrintPageBreaks, 1);
  app.Restart();
  app.Press(Qt::Key_Return);  // Opens the group, on its first thread.
  app.Command(CM_FOCUSARTICLELIST);

  DriveDialog([&] { ASSERT_TRUE(app.Command(CM_SAVEARTICLESAS)); },
              [](DialogUser& user) {
                user.Click(101);
                user.ChooseFile("thread.txt");
              });
  EXPECT_EQ(FileBytes("thread.txt"), WithCrLf("========\nMilk?\n\n========\nLemon\n"));

  app.Frame().GetPrinter().setOutputFileName(QString::fromStdString(app.workspace.Path()) +
                                             "/out.pdf");
  DriveDialog([&] { ASSERT_TRUE(app.Command(CM_FILEPRINT)); },
              [](DialogUser& user) { user.Press(Qt::Key_Return); });
  // Each article has its own title, but the page numbers run on through the whole printout.
  EXPECT_THAT(ReadPdf(),
              ElementsAre("Tea Page 1\n========\nMilk?\n", "Re: Tea Page 2\n========\nLemon\n"));
  EXPECT_THAT(app.desktop.Texts(), SizeIs(0));
}

}  // namespace
}  // namespace nuvel
