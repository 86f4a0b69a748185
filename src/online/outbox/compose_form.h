#pragma once

#include <span>
#include <string>

#include "core/grammar/msg_fields.h"
#include "core/settings/settings.h"

// Which header fields the user writes, and what stands in for those left alone. The compose window
// and the building of outgoing messages go by the same tables.
namespace nuvel {

class DocMgr;

struct ComposeField {
  bool HasDefault() const { return defaultSetting != SettingId::Null; }

  FIELD field;
  bool optional;  // Left out when it is empty.
  bool extra;     // Shown only with All Fields.
  SettingId defaultSetting = SettingId::Null;
};

struct ComposeForm {
  // The mail form for a header with a To field, be it empty; otherwise the article form.
  static const ComposeForm& For(const MsgFields& fields);

  std::span<const ComposeField> fields;
  bool mail;
  FIELD destination;  // Says where the message goes.
};

// Gives absent fields their defaults, and drops the optional ones that are empty.
void ApplyFieldDefaults(MsgFields& fields);

// What a control shows for "whatever the default is when the message is sent".
std::string DefaultMarkerText(std::string_view defaultText);
std::string DefaultMarkerText(SettingId setting);
// What the control of `entry` shows at first.
std::string FieldText(const MsgFields& fields, const ComposeField& entry);
// The reverse: takes what the control shows now into the header.
void SetFieldText(MsgFields& fields, const ComposeField& entry, std::string_view text);

// The signature of the message's first newsgroup, or else of the default group properties.
std::string DefaultSignatureName(DocMgr& docMgr, const MsgFields& fields);

}  // namespace nuvel
