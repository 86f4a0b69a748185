// A group's article files, damaged: opening, reading, marking, a merge and a delete either work or
// are refused with the program's own error. Whatever the damage, a body stored afterwards reads
// back whole under its own record and in no other record's text or line, a text that was shown
// whole on opening stays as it was until its article gets another, no block serves two records, and
// a body read for saving or printing is read whole or refused.

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "core/base/format.h"
#include "fuzz/fuzz_support.h"
#include "store/articles/article_file.h"
#include "store/articles/article_list_view.h"
#include "store/articles/body_writer.h"
#include "store/articles/thread_map.h"

namespace nuvel {
namespace {

constexpr std::string_view kMark = "\x01stored now ";

void Require(bool holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "Broken: %s\n", what);
  __builtin_trap();
}

// Its own for each article number, and of several lengths, so that a body that turns up in another
// article's text, or only in part, is told.
std::string BodyFor(uint32_t number) {
  return FormatWhole("Subject: %s%u\x01\r\n\r\n", kMark, number) +
         std::string(number * 397 % 2400, static_cast<char>('a' + number % 26)) + "\r\n";
}

// The body as stored, behind the line that names the file which a saved article became.
bool IsStoredBody(std::string_view text, uint32_t number) {
  const std::string body = BodyFor(number);
  if (!text.ends_with(body)) return false;
  const std::string_view before = text.substr(0, text.size() - body.size());
  return before.empty() ||
         (before.starts_with("X-Attachment: ") && before.ends_with("\r\n") &&
          before.find("\r\n") == before.size() - 2 && before.find(kMark) == std::string_view::npos);
}

std::string TextOf(const ArticleList& list, int index) {
  const auto stream = list.OpenBodyStream(index);
  return stream ? stream->Read(stream->Length()) : "";
}

class WholeReader : public ArticleBodyReader {
 public:
  void Read(std::istream* text, size_t length) override {
    wanted = length;
    got.assign(length, '\0');
    if (text) got.resize(static_cast<size_t>(text->read(got.data(), length).gcount()));
  }

  size_t wanted = 0;
  std::string got;
};

// What leaves the program in a saved file or a printout is the whole body or nothing.
void RequireWholeOrRefused(const ArticleList& list, int index) {
  WholeReader reader;
  try {
    list.ReadBody(index, reader);
  } catch (const XError&) {
    return;
  }
  Require(reader.got.size() == reader.wanted, "a body read for saving came short");
}

// Every text that holds a body stored in this run is that body, under the record of its number;
// no line holds one.
void RequireBodiesInTheirPlaces(const ArticleList& list) {
  for (int index = 0; index < list.Count(); ++index) {
    const std::string text = TextOf(list, index);
    if (text.find(kMark) != std::string::npos) {
      Require(IsStoredBody(text, list.ArticleNumber(index)), "a stored body is in another's text");
    }
    const ArticleItem item = list.GetItem(index);
    for (const std::string_view field : {item.subject, item.author, item.messageId}) {
      Require(field.find(kMark) == std::string_view::npos, "a stored body is in another's line");
    }
    RequireWholeOrRefused(list, index);
  }
}

// Of the streams that records name with the length that the records give, which are all that is
// shown, no two whole ones run through one block of the file, and the maps call each of their
// blocks used.
void RequireEachBlockServesOneRecord(uint32_t groupId) {
  const ArticleIndex index(ArticleFile::FileName(groupId, "idx"));
  const std::string dataName = ArticleFile::FileName(groupId, "dat");
  if (!FileSystem::NameIsTaken(dataName)) return;
  BlkFile data(dataName);
  std::set<BlockNumber> served;
  for (const ArticleRec& record : index.GetAll()) {
    if (IStreamFile(data, record.region).Length() != record.StreamLength()) continue;
    std::vector<BlockNumber> blocks = StreamFile::BlocksBehind(data, record.region);
    blocks.push_back(record.region);
    // A chain that was hit can run on into another stream: only a whole one is its record's alone.
    const bool isWhole =
        blocks.size() == 1 + StreamFile::BlocksBehindLength(record.StreamLength()) &&
        std::ranges::all_of(blocks,
                            [&](BlockNumber block) { return data.IsDataBlockInFile(block); });
    for (const BlockNumber block : blocks) {
      if (!data.IsDataBlockInFile(block)) continue;  // Nothing can be read there.
      Require(!isWhole || served.insert(block).second, "a block serves two records");
      Require(data.IsAllocated(block), "a block that serves a record is called free");
    }
  }
}

// By article number, since a delete moves the records; of numbers that one record alone holds,
// since which of two records a delete took cannot be told afterwards.
using ShownTexts = std::map<uint32_t, std::optional<std::string>>;

ShownTexts WholeTexts(const ArticleList& list) {
  ShownTexts texts;
  for (int index = 0; index < list.Count(); ++index) {
    const auto stream = list.OpenBodyStream(index);
    std::string text = stream ? stream->Read(stream->Length()) : "";
    const auto [shown, isNew] = texts.try_emplace(list.ArticleNumber(index));
    if (isNew && stream && stream->IsWhole()) shown->second = std::move(text);
    if (!isNew) shown->second.reset();
  }
  return texts;
}

// A text shown whole is its record's own: neither freeing nor storing another may touch it.
void RequireWholeTextsKept(const ArticleList& list, const ShownTexts& before) {
  std::map<uint32_t, int> holders;
  for (int index = 0; index < list.Count(); ++index) ++holders[list.ArticleNumber(index)];
  for (int index = 0; index < list.Count(); ++index) {
    const uint32_t number = list.ArticleNumber(index);
    const auto shown = before.find(number);
    if (shown == before.end() || !shown->second || holders[number] > 1) continue;
    const std::string text = TextOf(list, index);
    Require(IsStoredBody(text, number) || text == *shown->second,
            "a text shown whole was changed by another's");
  }
}

void StoreBodies(ArticleList& list) {
  for (int index = 0; index < list.Count(); index += 2) {
    const uint32_t number = list.ArticleNumber(index);
    const auto writer = list.BeginBodyWrite(index);
    writer->Write(BodyFor(number));
    list.EndBodyWrite(index, writer.get());
    Require(IsStoredBody(TextOf(list, index), number), "a stored body does not read back whole");
  }
}

void ReadAll(const ArticleList& list) {
  for (int index = 0; index < list.Count(); ++index) {
    list.GetItem(index);
    TextOf(list, index);
    RequireWholeOrRefused(list, index);
  }
  list.FindText("body", 0);
  list.FindNextUnread(0);
  ThreadMap map;
  list.BuildThreadMap(false, map);
}

void Use(ArticleList& list) {
  ReadAll(list);
  list.MarkAllRead(true);
  list.MarkSetRead(SetN::Of({0, 3}), false);
  FetchMore(list, 30, 5);
  StoreBodies(list);
  RequireBodiesInTheirPlaces(list);
  list.DeleteSelected(SetN::Of({1, 2}));
  FetchMore(list, 40, 3);
  StoreBodies(list);
  RequireBodiesInTheirPlaces(list);
}

}  // namespace
}  // namespace nuvel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nuvel;
  FuzzedDataProvider input(data, size);
  UseDamaged(MadeOnce(StoreArticles), IsArticleFile, input, [](FuzzedEngine& engine) {
    const DocId group = GroupListId(engine.docMgr, "a.one");
    ShownTexts shown;
    {
      const ArticleListView view(engine.docMgr, group);
      shown = WholeTexts(view.List());
      Use(view.List());
    }
    // A restart: the files hold what was seen.
    {
      const ArticleListView view(engine.docMgr, group);
      RequireBodiesInTheirPlaces(view.List());
      RequireWholeTextsKept(view.List(), shown);
    }
    RequireEachBlockServesOneRecord(group.name1);
  });
  return 0;
}
