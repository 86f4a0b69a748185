#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace nuvel {

// Whose values of a category count.
enum class PropSource : uint16_t {
  Own,
  Defaults,
  Mixed,  // Only while several groups are edited at once: each keeps its own choice.
};

enum class HeaderPurge : uint16_t { Unavailable, Older, All };
enum class BodyPurge : uint16_t { Older, All };
enum class ViewEmptyAction : uint16_t { Nothing, AllHeaders, Sample, Prompt };

// How one group's articles are marked read, purged and retrieved, what its postings are signed with
// and where its attachments go. A new record holds the built-in defaults. An enumeration read from
// a file may hold any number.
struct GroupProps {
  static constexpr size_t kSize = 452;
  static constexpr size_t kMaxSignatureLength = 80;
  static constexpr size_t kMaxDirectoryLength = 255;

  // Mark all articles read before retrieving...
  struct Marking {
    PropSource source = PropSource::Defaults;
    bool beforeHeaders = true;
    bool beforeBodies = true;
  };
  struct Purging {
    PropSource source = PropSource::Defaults;
    bool purgeHeaders = true;  // Articles without bodies.
    HeaderPurge headerMode = HeaderPurge::Unavailable;
    uint16_t headerDays = 30;
    bool purgeBodies = true;  // Articles with bodies.
    BodyPurge bodyMode = BodyPurge::Older;
    uint16_t bodyDays = 30;
  };
  struct Retrieving {
    PropSource source = PropSource::Defaults;
    bool allBodies = false;
    bool limitLines = false;
    uint16_t lineLimit = 500;
    bool limitHeaders = false;
    uint16_t headerLimit = 500;
    ViewEmptyAction emptyGroupAction = ViewEmptyAction::Prompt;
    uint16_t sampleCount = 50;
  };
  struct Posting {
    PropSource source = PropSource::Defaults;
    std::string signature;
  };
  struct Attachments {
    PropSource source = PropSource::Defaults;
    std::string directory;  // A native path.
  };
  // Carried along; nothing reads it.
  struct Reserved {
    PropSource source = PropSource::Defaults;
    std::string text;
  };

  // Takes one record, of either form, off the stream. What is missing gets the built-in defaults.
  void Read(std::istream& in);
  void Write(std::ostream& out) const;
  // As Read; `bytes` is left holding what follows the record.
  static GroupProps Decode(std::string_view& bytes);
  // kSize bytes.
  std::string Encode() const;

  void InitDefaults();
  void InitMixed();
  // Fills the categories that follow the defaults with the defaults' values.
  void ApplyDefaults();
  // Copies the categories that `edited` does not leave mixed.
  static void MergeInto(GroupProps& group, const GroupProps& edited);
  bool HasOwnValues() const;

  // The record that holds the values in effect for a category with that source.
  const GroupProps& Effective(PropSource source) const;
  bool MarkReadBeforeBodies() const;
  std::optional<int> HeaderLimit() const;
  ViewEmptyAction EmptyGroupAction() const;
  int SampleCount() const;
  std::string SignatureName() const;
  // The current directory, with a trailing "/", when none is set.
  std::string AttachmentDir() const;

  bool operator==(const GroupProps& other) const { return Encode() == other.Encode(); }

  Marking marking;
  Purging purging;
  Retrieving retrieving;
  Posting posting;
  Attachments attachments;
  Reserved reserved;
  PropSource spareSource = PropSource::Defaults;  // Of a category without fields.
  // Carries the group's highest article number to the dialog and back; unused in a file.
  uint32_t highestNumber = 0;
};

// The default group properties of "grpprops.dat", read when they are first needed.
class DefGroupProps {
 public:
  static const GroupProps& Get();
  // Forgets them, so that the next need reads the file of the working directory again.
  static void Reload();

  // These save at once. When that fails they raise XError, and the defaults stay as they were.
  static void Set(const GroupProps& props);
  static void SetDefaultSignature(std::string_view name);

  static std::string DefaultSignature() { return Get().posting.signature; }
  static int SampleSize() { return Get().retrieving.sampleCount; }

 private:
  static void Save(const GroupProps& props);
};

}  // namespace nuvel
