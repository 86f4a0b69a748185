#pragma once

#include <QWidget>
#include <string>

#include "app/compose/compose_controls.h"

class QComboBox;
class QFormLayout;

namespace nuvel {

// The upper part of a compose form: a control for each header field, and the choice of signature.
class FieldPanel : public QWidget {
 public:
  enum Control { kSignature = 121, kAttach = 135 };

  FieldPanel(QWidget* parent, const MsgFields& fields);

  const ComposeForm& Form() const { return form_; }
  // Not for the attachment, which is a path.
  std::string Text(ComposeControl control) const;
  // Puts what the controls show into the header, and leaves its other fields alone.
  void ReadInto(MsgFields& fields) const;
  bool IsModified() const;
  // What the controls hold now is no longer a change.
  void TakeAsSaved() { ReadInto(firstValues_); }

  bool ShowsAllFields() const { return allFields_; }
  void ShowAllFields(bool all);
  void ChooseAttachment();

 private:
  void AddField(const ComposeField& entry, std::string_view label, const MsgFields& fields);
  void AddSignature(const MsgFields& fields);
  std::string ControlValue(const ComposeField& entry) const;
  void ReadSignatureInto(MsgFields& fields) const;
  void ShowRow(int control, bool show);

  const ComposeForm& form_;
  QFormLayout* rows_;
  QComboBox* signature_ = nullptr;
  MsgFields firstValues_;  // What the controls made of the header before the user came.
  bool allFields_ = false;
};

}  // namespace nuvel
