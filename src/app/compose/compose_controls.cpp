/*
 * Maps the header fields to their controls through one table, and a form to its dialog resource by
 * whether it is a mail.
 */
#include "app/compose/compose_controls.h"

#include <algorithm>
#include <stdexcept>

namespace nuvel {
namespace {

constexpr int kArticleDialog = 20520;
constexpr int kMailDialog = 20521;

struct FieldControl {
  FIELD field;
  ComposeControl control;
};

constexpr FieldControl kControls[] = {
    {FIELD::Subject, IDC_MSG_SUBJECT},
    {FIELD::Newsgroups, IDC_MSG_NEWSGROUPS},
    {FIELD::ReplyTo, IDC_MSG_REPLY_TO},
    {FIELD::Organization, IDC_MSG_ORGANIZATION},
    {FIELD::FollowupTo, IDC_MSG_FOLLOWUP_TO},
    {FIELD::To, IDC_MSG_TO},
    {FIELD::Cc, IDC_MSG_CC},
    {FIELD::Bcc, IDC_MSG_BCC},
    {FIELD::XAttachment, IDC_MSG_ATTACHMENT},
    {FIELD::Expires, IDC_MSG_EXPIRES},
};

}  // namespace

// A linear search by field: FIELD::Cc gives 117, and its label is then 117 + 1. A field without a
// row throws, so one that is added to a form needs a row in the table, too.
ComposeControl ControlOf(FIELD field) {
  const auto* found = std::ranges::find(kControls, field, &FieldControl::field);
  if (found == std::end(kControls)) throw std::logic_error("A field that no form edits");
  return found->control;
}

int DialogIdOf(const ComposeForm& form) { return form.mail ? kMailDialog : kArticleDialog; }

}  // namespace nuvel
