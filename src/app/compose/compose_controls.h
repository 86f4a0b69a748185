#pragma once

#include "online/outbox/compose_form.h"

namespace nuvel {

// The controls of the compose forms. The label of each has the next id.
enum ComposeControl {
  IDC_MSG_SUBJECT = 101,
  IDC_MSG_NEWSGROUPS = 103,
  IDC_MSG_REPLY_TO = 109,
  IDC_MSG_ORGANIZATION = 111,
  IDC_MSG_FOLLOWUP_TO = 113,
  IDC_MSG_TO = 115,
  IDC_MSG_CC = 117,
  IDC_MSG_BCC = 119,
  IDC_MSG_ATTACHMENT = 136,
  IDC_MSG_EXPIRES = 137,
};

// The control that edits a field of the forms.
ComposeControl ControlOf(FIELD field);
inline ComposeControl ControlOf(const ComposeField& entry) { return ControlOf(entry.field); }
// The form's dialog resource.
int DialogIdOf(const ComposeForm& form);

}  // namespace nuvel
