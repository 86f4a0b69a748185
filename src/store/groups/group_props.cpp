/*
 * Stores group properties as a fixed-size record and works out whose values count. TransferFields
 * states the layout once, and Encoder and Decoder go through it in opposite directions. Each
 * category carries a source, by which the accessors, through Effective, choose between the group's
 * own record and the defaults. ForEachCategory lets the bulk operations treat all categories
 * alike. The defaults are read at first need and cached until they are set or reloaded.
 */
#include "store/groups/group_props.h"

#include <istream>
#include <ostream>

#include "core/base/bytes.h"
#include "core/base/strings.h"
#include "core/files/file_path.h"
#include "core/files/file_replacement.h"

namespace nuvel {
namespace {

constexpr char kDefaultsFile[] = "grpprops.dat";
constexpr size_t kLengthSize = sizeof(uint16_t);
// The older form ends before the attachments category.
constexpr size_t kOlderSize = 194;
constexpr size_t kMaxReservedLength = 64;

// The stored record: every field with its offset, and for a text its greatest length.
template <typename Props, typename Codec>
void TransferFields(Props& props, Codec codec) {
  // Offset 0 is left out here, because Encode puts the record's size there. A text is followed by
  // one spare byte that stays zero: the one at 18 may take 64 bytes, up to 81, and the next field
  // starts at 83. Moving an offset would make existing files unreadable.
  codec.Word(2, props.marking.beforeHeaders);
  codec.Word(4, props.marking.beforeBodies);
  codec.Word(6, props.purging.purgeHeaders);
  codec.Word(8, props.purging.headerMode);
  codec.Word(10, props.purging.headerDays);
  codec.Word(12, props.purging.purgeBodies);
  codec.Word(14, props.purging.bodyMode);
  codec.Word(16, props.purging.bodyDays);
  codec.Text(18, props.reserved.text, kMaxReservedLength);
  codec.Word(83, props.retrieving.allBodies);
  codec.Word(85, props.retrieving.limitLines);
  codec.Word(87, props.retrieving.lineLimit);
  codec.Word(89, props.retrieving.limitHeaders);
  codec.Word(91, props.retrieving.headerLimit);
  codec.Text(93, props.posting.signature, GroupProps::kMaxSignatureLength);
  codec.Long(174, props.highestNumber);
  codec.Word(178, props.marking.source);
  codec.Word(180, props.purging.source);
  codec.Word(182, props.spareSource);
  codec.Word(184, props.reserved.source);
  codec.Word(186, props.retrieving.source);
  codec.Word(188, props.posting.source);
  codec.Word(190, props.retrieving.emptyGroupAction);
  codec.Word(192, props.retrieving.sampleCount);
  codec.Word(194, props.attachments.source);
  codec.Text(196, props.attachments.directory, GroupProps::kMaxDirectoryLength);
}

struct Decoder {
  template <typename Field>
  void Word(int at, Field& field) const {
    // For a bool field the cast turns every word but 0 into true.
    field = static_cast<Field>(LoadLe<uint16_t>(record + at));
  }
  void Long(int at, uint32_t& field) const { field = LoadLe<uint32_t>(record + at); }
  void Text(int at, std::string& field, size_t maxLength) const {
    const std::string_view text(record + at, maxLength);
    // Without a zero byte, find gives npos and the text takes its full length.
    field = text.substr(0, text.find('\0'));
  }

  const char* record;
};

// Writes over zeros.
struct Encoder {
  template <typename Field>
  void Word(int at, Field field) const {
    StoreLe<uint16_t>(record + at, static_cast<uint16_t>(field));
  }
  void Long(int at, uint32_t field) const { StoreLe<uint32_t>(record + at, field); }
  void Text(int at, const std::string& field, size_t maxLength) const {
    // Cuts a longer text at maxLength and adds no terminator; the zeros already in the record end
    // it.
    field.copy(record + at, maxLength);
  }

  char* record;
};

size_t StoredSize(std::string_view record) {
  // A current record starts with its own size. Whatever does not, even a piece too short to hold a
  // size, is measured as the older form.
  const bool isCurrent =
      record.size() >= kLengthSize && LoadLe<uint16_t>(record.data()) == GroupProps::kSize;
  return isCurrent ? GroupProps::kSize : kOlderSize;
}

// Calls `visit` with each category of the first record and the same one of the second.
template <typename Props, typename Visit>
void ForEachCategory(Props& props, const GroupProps& other, Visit visit) {
  // spareSource stands outside the categories, so what is done through here leaves it alone.
  visit(props.marking, other.marking);
  visit(props.purging, other.purging);
  visit(props.reserved, other.reserved);
  visit(props.retrieving, other.retrieving);
  visit(props.posting, other.posting);
  visit(props.attachments, other.attachments);
}

void SetEverySource(GroupProps& props, PropSource source) {
  ForEachCategory(props, props, [&](auto& category, auto&) { category.source = source; });
}

std::optional<GroupProps>& CachedDefaults() {
  static std::optional<GroupProps> defaults;
  return defaults;
}

}  // namespace

GroupProps GroupProps::Decode(std::string_view& bytes) {
  GroupProps props;
  // The stored bytes are laid over an encoded record of built-in defaults, so what they do not
  // reach keeps its default. An older record replaces bytes 0 to 193, and the attachments category
  // stays as built in.
  std::string record = props.Encode();
  // copy returns how many bytes there really were, so a record cut short empties the view instead
  // of running past its end.
  bytes.remove_prefix(bytes.copy(record.data(), StoredSize(bytes)));
  TransferFields(props, Decoder{record.data()});
  return props;
}

std::string GroupProps::Encode() const {
  std::string record(kSize, '\0');
  StoreLe<uint16_t>(record.data(), kSize);
  TransferFields(*this, Encoder{record.data()});
  return record;
}

void GroupProps::Read(std::istream& in) {
  char record[kSize];
  // The size word is read first because it decides how much belongs to this record: 450 more bytes
  // for the current form, 192 for the older. The stream is then left at whatever follows.
  size_t size = in.read(record, kLengthSize).gcount();
  const auto rest = static_cast<std::streamsize>(StoredSize({record, size}) - size);
  size += in.read(record + size, rest).gcount();
  std::string_view bytes(record, size);
  *this = Decode(bytes);
}

void GroupProps::Write(std::ostream& out) const { out << Encode(); }

// The sources in a damaged defaults file must not make every group look as if it had own values.
void GroupProps::InitDefaults() {
  *this = DefGroupProps::Get();
  SetEverySource(*this, PropSource::Defaults);
}

void GroupProps::InitMixed() {
  *this = DefGroupProps::Get();
  // MergeInto skips a mixed category, so one that is left this way changes no group.
  SetEverySource(*this, PropSource::Mixed);
}

void GroupProps::ApplyDefaults() {
  ForEachCategory(*this, DefGroupProps::Get(), [](auto& category, const auto& defaults) {
    if (category.source != PropSource::Defaults) return;
    category = defaults;
    // The line above has copied the source of the defaults record as well, which may be another
    // one; the category must go on following the defaults.
    category.source = PropSource::Defaults;
  });
}

void GroupProps::MergeInto(GroupProps& group, const GroupProps& edited) {
  ForEachCategory(group, edited, [](auto& category, const auto& decided) {
    // The source is copied along with the values, so the group also takes over whether it follows
    // the defaults.
    if (decided.source != PropSource::Mixed) category = decided;
  });
}

bool GroupProps::HasOwnValues() const {
  bool any = false;
  ForEachCategory(*this, *this,
                  [&](auto& category, auto&) { any |= category.source == PropSource::Own; });
  return any;
}

const GroupProps& GroupProps::Effective(PropSource source) const {
  // Mixed, or an unknown number from a file, counts as following the defaults.
  return source == PropSource::Own ? *this : DefGroupProps::Get();
}

bool GroupProps::MarkReadBeforeBodies() const {
  return Effective(marking.source).marking.beforeBodies;
}

std::optional<int> GroupProps::HeaderLimit() const {
  const Retrieving& values = Effective(retrieving.source).retrieving;
  // A limit of 0 is still a limit; only the switch being off gives none.
  return values.limitHeaders ? std::optional<int>(values.headerLimit) : std::nullopt;
}

ViewEmptyAction GroupProps::EmptyGroupAction() const {
  return Effective(retrieving.source).retrieving.emptyGroupAction;
}

int GroupProps::SampleCount() const { return Effective(retrieving.source).retrieving.sampleCount; }

std::string GroupProps::SignatureName() const {
  return Effective(posting.source).posting.signature;
}

std::string GroupProps::AttachmentDir() const {
  // A directory of nothing but blanks counts as not set.
  const std::string directory = TrimBlanks(Effective(attachments.source).attachments.directory);
  return directory.empty() ? CurrentDirectory() : directory;
}

const GroupProps& DefGroupProps::Get() {
  std::optional<GroupProps>& defaults = CachedDefaults();
  if (!defaults) {
    const std::string stored = File(kDefaultsFile, OpenMode::Read).ReadAll(0, GroupProps::kSize);
    std::string_view bytes = stored;
    // Decode fills in what the file lacks, so empty content gives the built-in defaults.
    defaults = GroupProps::Decode(bytes);
  }
  return *defaults;
}

// Destroys the record that Get returned, so no reference to it may be kept across this call.
void DefGroupProps::Reload() { CachedDefaults().reset(); }

void DefGroupProps::Set(const GroupProps& props) {
  // Saving comes first: if it raises, the cache has not been touched.
  Save(props);
  CachedDefaults() = props;
}

void DefGroupProps::SetDefaultSignature(std::string_view name) {
  // Works on a copy, so that the cached defaults change only once Set has saved them.
  GroupProps props = Get();
  props.posting.signature = name.substr(0, GroupProps::kMaxSignatureLength);
  Set(props);
}

void DefGroupProps::Save(const GroupProps& props) { ReplaceFile(kDefaultsFile, props.Encode()); }

}  // namespace nuvel
