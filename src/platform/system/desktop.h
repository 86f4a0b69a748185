#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/seam.h"

namespace nuvel {

// The type of a message box: one set of buttons, or-ed with an icon and options.
enum MessageBoxType : unsigned {
  MB_OK = 0,
  MB_YESNO = 0x0004,
  MB_ICONSTOP = 0x0010,
  MB_ICONQUESTION = 0x0020,
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONINFORMATION = 0x0040,
  MB_ICONMASK = 0x00F0,
  MB_DEFBUTTON2 = 0x0100,
  MB_OWNERCAPTION = 0x4000,  // Without a caption of its own, the box takes its owner's title.
};

enum DialogResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

inline constexpr std::string_view kProgramName = "Nuvel";
inline constexpr std::string_view kProgramVersion = "0.55";

enum class ClipboardResult { Done, NoMemory, CannotOpen, CannotEmpty, CannotSave };
enum class LaunchResult { Started, NoApplication, Failed };

// What code without windows may ask of the desktop. Texts are Windows-1252 with CR LF line ends.
// The base class is a machine without a desktop: messages go to the standard error.
class Desktop {
 public:
  static Desktop& Get() { return Seam<Desktop>::Current(); }
  static Desktop& Native();
  virtual ~Desktop() = default;

  // Shows plain text over the active window, or else the main window, and waits for the answer.
  virtual DialogResult ShowMessage(unsigned type, std::string_view caption, std::string_view text);
  // The same for a text in the file system's encoding, for a path as the file system names it.
  virtual DialogResult ShowNativeMessage(unsigned type, std::string_view caption,
                                         std::string_view text);
  // The title of the window that would own a message box.
  virtual std::string OwnerTitle() { return {}; }
  virtual void Beep() {}

  // Calls nest.
  virtual void BeginWait() {}
  virtual void EndWait() {}

  virtual ClipboardResult SetClipboardText(std::string_view) { return ClipboardResult::CannotOpen; }
  virtual std::optional<std::string> ClipboardText() { return std::nullopt; }

  // Opens a file with the application that the desktop has for it.
  virtual LaunchResult Launch(const std::string& /*path*/) { return LaunchResult::NoApplication; }
};

// Writes a line to the diagnostic output.
void DiagnosticTrace(std::string_view source, std::string_view line);

}  // namespace nuvel
