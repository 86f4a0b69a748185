/*
 * Keeps an edit of seconds enabled only while its check box is checked; the number stays in the
 * edit while the box is off, so Read returns it either way.
 */
#include "app/preferences/time_param_control.h"

#include "platform/desktop/qt_text.h"
#include "toolkit/dialogs/controls.h"
#include "toolkit/dialogs/num_edit.h"

namespace nuvel {

TimeParamControl::TimeParamControl(QWidget* page, int id, std::string_view text, int editId)
    : QCheckBox(ToQt(text), page), seconds_(NewShortEdit(page, editId)) {
  SetControlId(this, id);
  seconds_->setAccessibleName(ToQt(text).remove('&'));
  // setChecked does not emit clicked, so SetState has to switch the edit itself.
  connect(this, &QCheckBox::clicked, this, [this](bool on) {
    if (!on) setFocus();
    seconds_->setEnabled(on);
  });
}

TimeParam TimeParamControl::Read() const { return {isChecked(), seconds_->GetValueInRange()}; }

void TimeParamControl::SetState(TimeParam state) {
  setChecked(state.on);
  seconds_->setEnabled(state.on);
  seconds_->SetValue(state.seconds);
}

}  // namespace nuvel
