#include "platform/desktop/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>
#include <utility>
#include <vector>

#include "platform/desktop/qt_text.h"

namespace nuvel {
namespace {

constexpr char kOpener[] = "xdg-open";
constexpr int kOpenerFoundNoApplication = 3;
// On some desktops the opener lasts as long as the application, so only a quick failure is seen.
constexpr int kOpenerPatienceMs = 500;

QWidget* Owner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
  }
  return nullptr;
}

QMessageBox::Icon IconOf(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QString WithDesktopLineEnds(std::string_view text) { return ToQt(text).replace("\r\n", "\n"); }

// A message box wraps only between words, so one word wider than the screen, such as a server's
// reply or a path without blanks, widens the box past the screen's edge. Zero-width spaces in such
// a word let the line break anywhere after its first characters.
constexpr QChar kZeroWidthSpace(0x200B);

// The box's text, and for each of its letters whether it is a break point that the box put there.
struct BrokenText {
  QString text;
  std::vector<bool> inserted;
};

BrokenText BreakableWords(const QString& text) {
  constexpr int kUnbrokenLetters = 30;
  BrokenText broken;
  int letters = 0;
  for (const QChar letter : text) {
    letters = letter.isSpace() ? 0 : letters + 1;
    if (letters > kUnbrokenLetters) {
      broken.text += kZeroWidthSpace;
      broken.inserted.push_back(true);
    }
    broken.text += letter;
    broken.inserted.push_back(false);
  }
  return broken;
}

// The copy without the break points that the box put into it: a zero-width space that the shown
// text holds itself, as a file name may, stays. Nothing when nothing is to be taken out, or when a
// word of the copy that holds a break point is not the box's: another program's text stays that
// program's.
std::optional<QString> WithoutTheBoxsBreaks(const QString& copied, const BrokenText& box) {
  static const QRegularExpression kWord(R"(\S+)");
  std::vector<QRegularExpressionMatch> words;
  for (QRegularExpressionMatchIterator found = kWord.globalMatch(copied); found.hasNext();) {
    words.push_back(found.next());
  }
  QString kept = copied;
  bool changed = false;
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    const QString letters = word->captured();
    if (!letters.contains(kZeroWidthSpace)) continue;
    const qsizetype at = box.text.indexOf(letters);
    if (at < 0) return std::nullopt;
    QString own;
    for (qsizetype index = 0; index < letters.size(); ++index) {
      if (!box.inserted[static_cast<std::size_t>(at + index)]) own += letters[index];
    }
    if (own.size() == letters.size()) continue;
    kept.replace(word->capturedStart(), letters.size(), own);
    changed = true;
  }
  return changed ? std::optional(kept) : std::nullopt;
}

// Text copied from the box is given as it was, without the break points: a path or a command
// copied from it must work as it stands.
void CopyWithoutBreaks(QMessageBox& box, BrokenText broken) {
  QClipboard* clipboard = QApplication::clipboard();
  QObject::connect(clipboard, &QClipboard::changed, &box,
                   [broken = std::move(broken), clipboard](QClipboard::Mode mode) {
                     if (const auto kept = WithoutTheBoxsBreaks(clipboard->text(mode), broken)) {
                       clipboard->setText(*kept, mode);
                     }
                   });
}

void AddYesAndNo(QMessageBox& box, bool noIsDefault) {
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(noIsDefault ? QMessageBox::No : QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
}

// The process object has no parent: destroying it would kill what it has opened.
LaunchResult RunOpener(const QString& opener, const QString& file) {
  auto* process = new QProcess;
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  process->start(opener, {file});
  if (!process->waitForStarted()) {
    delete process;
    return LaunchResult::Failed;
  }
  if (!process->waitForFinished(kOpenerPatienceMs)) return LaunchResult::Started;
  if (process->exitCode() == kOpenerFoundNoApplication) return LaunchResult::NoApplication;
  return process->exitCode() == 0 ? LaunchResult::Started : LaunchResult::Failed;
}

}  // namespace

DialogResult QtDesktop::ShowMessage(unsigned type, std::string_view caption,
                                    std::string_view text) {
  return ShowBox(type, ToQt(caption), ToQt(text));
}

DialogResult QtDesktop::ShowNativeMessage(unsigned type, std::string_view caption,
                                          std::string_view text) {
  return ShowBox(type, ToQt(caption), PathToQt(text));
}

DialogResult QtDesktop::ShowBox(unsigned type, const QString& caption, QString text) {
  const bool isQuestion = (type & MB_YESNO) != 0;
  // On the heap, since its owner may be destroyed while it is open.
  const QPointer<QMessageBox> box = new QMessageBox(Owner());
  box->setIcon(IconOf(type));
  box->setWindowTitle(PlainTitle(caption));
  box->setTextFormat(Qt::PlainText);
  BrokenText broken = BreakableWords(text.replace("\r\n", "\n"));
  box->setText(broken.text);
  CopyWithoutBreaks(*box, std::move(broken));
  if (isQuestion) AddYesAndNo(*box, (type & MB_DEFBUTTON2) != 0);

  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box->exec();
  if (waiting) QApplication::restoreOverrideCursor();
  delete box.data();

  if (!isQuestion) return IDOK;
  return answer == QMessageBox::Yes ? IDYES : IDNO;
}

std::string QtDesktop::OwnerTitle() {
  const QWidget* owner = Owner();
  return owner ? FromQt(owner->windowTitle()) : std::string();
}

void QtDesktop::Beep() { QApplication::beep(); }

void QtDesktop::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtDesktop::EndWait() { QApplication::restoreOverrideCursor(); }

ClipboardResult QtDesktop::SetClipboardText(std::string_view text) {
  QApplication::clipboard()->setText(WithDesktopLineEnds(text));
  return ClipboardResult::Done;
}

std::optional<std::string> QtDesktop::ClipboardText() {
  QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) return std::nullopt;
  return FromQt(text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n"));
}

LaunchResult QtDesktop::Launch(const std::string& path) {
  // Absolute, so that the name is taken neither for an option nor for a URL.
  const QFileInfo file(PathToQt(path));
  if (!file.exists()) return LaunchResult::Failed;
  const QString opener = QStandardPaths::findExecutable(kOpener);
  if (opener.isEmpty()) return LaunchResult::NoApplication;
  return RunOpener(opener, file.absoluteFilePath());
}

}  // namespace nuvel
