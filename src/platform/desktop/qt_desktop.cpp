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

QString BreakableWords(const QString& text) {
  constexpr int kUnbrokenLetters = 30;
  QString broken;
  int letters = 0;
  for (const QChar letter : text) {
    letters = letter.isSpace() ? 0 : letters + 1;
    if (letters > kUnbrokenLetters) broken += kZeroWidthSpace;
    broken += letter;
  }
  return broken;
}

// Text that holds break points came from the box when each of its words that holds one is found in
// the box's text; another program's text is left alone, and stays that program's.
bool CameFromTheBox(const QString& copied, const QMessageBox& box) {
  static const QRegularExpression kBlanks(R"(\s+)");
  bool broken = false;
  for (const QString& word : copied.split(kBlanks, Qt::SkipEmptyParts)) {
    if (!word.contains(kZeroWidthSpace)) continue;
    if (!box.text().contains(word)) return false;
    broken = true;
  }
  return broken;
}

// Text copied from the box is given as it was, without the break points: a path or a command
// copied from it must work as it stands.
void CopyWithoutBreaks(QMessageBox& box) {
  QClipboard* clipboard = QApplication::clipboard();
  QObject::connect(clipboard, &QClipboard::changed, &box, [&box, clipboard](QClipboard::Mode mode) {
    const QString text = clipboard->text(mode);
    if (CameFromTheBox(text, box)) clipboard->setText(QString(text).remove(kZeroWidthSpace), mode);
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
  box->setText(BreakableWords(text.replace("\r\n", "\n")));
  CopyWithoutBreaks(*box);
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
