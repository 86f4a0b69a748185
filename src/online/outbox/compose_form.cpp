/*
 * Decides which fields a mail or an article has, and moves their values between the header and the
 * edit controls. A field with a default has three states: absent means the default, empty means
 * none, and other text is a typed value. An absent one is shown as a marker, the unchanged marker
 * is taken back as absent, and the setting's value fills the gap when the defaults are applied.
 */
#include "online/outbox/compose_form.h"

#include "core/base/format.h"
#include "core/base/strings.h"
#include "store/groups/group_file_view.h"
#include "store/groups/group_props.h"

namespace nuvel {
namespace {

constexpr bool kRequired = false, kOptional = true;
constexpr bool kAlways = false, kExtra = true;

constexpr ComposeField kMailFields[] = {
    {FIELD::Subject, kRequired, kAlways},
    {FIELD::To, kRequired, kAlways},
    {FIELD::XAttachment, kOptional, kAlways},
    {FIELD::Cc, kOptional, kExtra},
    {FIELD::Bcc, kOptional, kExtra},
    {FIELD::ReplyTo, kOptional, kExtra, SettingId::ProfileReplyTo},
};

constexpr ComposeField kArticleFields[] = {
    {FIELD::Subject, kRequired, kAlways},
    {FIELD::Newsgroups, kRequired, kAlways},
    {FIELD::XAttachment, kOptional, kAlways},
    {FIELD::Expires, kOptional, kExtra},
    {FIELD::ReplyTo, kOptional, kExtra, SettingId::ProfileReplyTo},
    {FIELD::Organization, kOptional, kExtra, SettingId::ProfileOrganization},
    {FIELD::FollowupTo, kOptional, kExtra},
};

constexpr ComposeForm kArticleForm = {kArticleFields, false, FIELD::Newsgroups};
constexpr ComposeForm kMailForm = {kMailFields, true, FIELD::To};

}  // namespace

const ComposeForm& ComposeForm::For(const MsgFields& fields) {
  return fields.Has(FIELD::To) ? kMailForm : kArticleForm;
}

void ApplyFieldDefaults(MsgFields& fields) {
  for (const ComposeField& entry : ComposeForm::For(fields).fields) {
    if (entry.HasDefault() && !fields.Has(entry.field)) {
      fields.Set(entry.field, GetStringSetting(entry.defaultSetting));
    }
    // Comes after the default, so that an empty setting leaves no field behind. A Reply-To that
    // the user emptied is present, gets no default, and is dropped here.
    if (entry.optional && fields.Value(entry.field).empty()) fields.Remove(entry.field);
  }
}

// On one line, as a field's edit shows it: a marker that the edit had changed would no longer be
// told from a typed value, and would go out as one.
std::string DefaultMarkerText(std::string_view defaultText) {
  return FormatString("[Default: %.400s]",
                      defaultText.empty() ? "blank" : PrintableLine(defaultText));
}

std::string DefaultMarkerText(SettingId setting) {
  return DefaultMarkerText(GetStringSetting(setting));
}

std::string FieldText(const MsgFields& fields, const ComposeField& entry) {
  if (entry.HasDefault() && !fields.Has(entry.field))
    return DefaultMarkerText(entry.defaultSetting);
  return fields.Value(entry.field);
}

void SetFieldText(MsgFields& fields, const ComposeField& entry, std::string_view text) {
  // An emptied field with a default is kept as empty, since removing it would bring the default
  // back. A required one is kept too: without To, a mail would be taken for an article.
  const bool absent = entry.HasDefault()
                          ? TrimBlanks(text) == DefaultMarkerText(entry.defaultSetting)
                          : entry.optional && text.empty();
  if (absent) {
    fields.Remove(entry.field);
  } else {
    fields.Set(entry.field, text);
  }
}

std::string DefaultSignatureName(DocMgr& docMgr, const MsgFields& fields) {
  // A named string, because the words in groups are views into it.
  const std::string newsgroups = fields.Value(FIELD::Newsgroups);
  const std::vector<std::string_view> groups = SplitWords(newsgroups, ", \t");
  if (groups.empty()) return DefGroupProps::DefaultSignature();
  return GroupFileView(docMgr).SignatureForGroup(groups.front());
}

}  // namespace nuvel
