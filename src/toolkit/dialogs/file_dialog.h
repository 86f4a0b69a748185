#pragma once

#include <QFileDialog>
#include <string>
#include <string_view>

#include "platform/system/desktop.h"
#include "toolkit/dialogs/dialog_layout.h"
#include "toolkit/dialogs/file_dlg_data.h"

namespace nuvel {

// Lets the user choose one file. On IDOK the caller has the data remember it and takes the name.
class YFileOpenDialog : public QFileDialog {
 public:
  // The title's string id is also the help context.
  YFileOpenDialog(QWidget* parent, FileDlgData& data, int titleId);
  // For a derived dialog with controls of its own.
  YFileOpenDialog(QWidget* parent, int resourceId, std::string_view caption, FileDlgData& data);

  DialogResult Execute();

  void done(int result) override;

 protected:
  // Below the file type. GetControl and RadioGroup find them by id.
  void AddControls(ui::Item controls);
  // Asked when a name has been chosen; false keeps the dialog open.
  virtual bool FileNameOk(const std::string& /*path*/) { return true; }

 private:
  bool FolderIsThere(const std::string& path) const;
  void ShowDetailsWhole();
  void ShowFilters();
  std::string ChosenPath() const;
  int ChosenFilterIndex() const;

  FileDlgData& data_;
};

}  // namespace nuvel
