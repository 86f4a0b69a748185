/*
 * Gives the fuzz targets an engine, a set of stored articles to start from, and a way to damage
 * them. A target has the files made once per process, and for each input a copy is damaged,
 * restored into a fresh engine and used. An XError ends that use quietly, since refusing damaged
 * files is a valid outcome. An exception of another type traps at the moment it is thrown, before
 * a handler can hide it.
 */
#include "fuzz/fuzz_support.h"

#include <QCoreApplication>
#include <cstdio>
#include <optional>
#include <typeinfo>

#include "core/base/xerror.h"
#include "store/articles/article_list_view.h"
#include "store/articles/body_writer.h"
#include "store/articles/new_articles_buf.h"
#include "store/groups/group_file.h"
#include "store/groups/group_file_view.h"
#include "support/engine/made_up_threads.h"

namespace nuvel {

// Gives one piece more than there are separators and keeps empty ones: "a,,b" gives "a", "" and
// "b". The pieces point into the text, which has to outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator)) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

FuzzedEngine::FuzzedEngine() {
  SetStringSetting(SettingId::ServersNewsServer, "10.0.0.1");
  SetStringSetting(SettingId::ServersMailServer, "10.0.0.2");
}

namespace {

enum class Change { Overwrite, Cut, Insert };

void ChangeOnce(std::string& bytes, FuzzedDataProvider& input) {
  const auto change = static_cast<Change>(input.ConsumeIntegralInRange(0, 2));
  // The position may be the very end, where a cut changes nothing and an insertion appends.
  const size_t at = input.ConsumeIntegralInRange<size_t>(0, bytes.size());
  switch (change) {
    case Change::Overwrite: {
      const std::string with = input.ConsumeRandomLengthString(16);
      // Replace stops at the end of the string, so an overwrite there also lengthens the file:
      // five bytes written at 8 of 10 replace two and leave 13.
      bytes.replace(at, with.size(), with);
      break;
    }
    case Change::Cut:
      bytes.resize(at);
      break;
    case Change::Insert:
      bytes.insert(at, input.ConsumeRandomLengthString(64));
      break;
  }
}

void Damage(DirectorySnapshot& files, const std::function<bool(const std::string&)>& damageable,
            FuzzedDataProvider& input) {
  std::vector<std::string*> targets;
  for (auto& [name, bytes] : files) {
    if (damageable(name)) targets.push_back(&bytes);
  }
  // With no targets, size() - 1 below would wrap round to a huge index.
  if (targets.empty()) return;
  // Ends because each change draws at least one byte for its kind, even where a single target
  // makes the choice of file draw none.
  while (input.remaining_bytes() > 0) {
    ChangeOnce(*targets[input.ConsumeIntegralInRange<size_t>(0, targets.size() - 1)], input);
  }
}

}  // namespace

// The snapshot is kept for the life of the process. Only the first call runs its make function,
// and later calls get the same files whatever they pass.
const DirectorySnapshot& MadeOnce(const std::function<void(FuzzedEngine&)>& make) {
  static std::optional<DirectorySnapshot> files;
  if (!files) {
    FuzzedEngine engine;
    make(engine);
    // Pending work has to finish first, or the snapshot could miss what it still writes.
    Settle();
    files = TakeSnapshot();
  }
  return *files;
}

// Adds articles numbered first to first + count - 1, so 30 and 5 give 30 to 34. The text before
// the first tab of each made-up line is replaced, so that its number fits the range announced to
// the buffer.
void FetchMore(ArticleList& list, uint32_t first, int count) {
  MadeUpThreads threads(ThreadShape::Ordinary, first);
  const auto buffer = list.BeginNewArticles(HeaderFetchMode::All, first, first + count - 1);
  uint32_t number = first;
  for (std::string line : threads.NextOverviewLines(count)) {
    line.replace(0, line.find('\t'), std::to_string(number++));
    buffer->AddOverviewLine(line);
  }
  list.MergeNewArticles(*buffer, true);
}

void StoreArticles(FuzzedEngine& engine) {
  constexpr int kArticles = 20;
  AddGroups(engine.docMgr, {"a.one", "b.two", "c.three"});
  GroupFileView(engine.docMgr).GetGroupFile().Subscribe(SetN::Of({1}), true);
  const ArticleListView view(engine.docMgr, GroupListId(engine.docMgr, "a.one"));
  ArticleList& list = view.List();
  FetchMore(list, 1, kArticles);
  // Every third article gets a body, from index 0 to 18, with 0 to 1800 bytes of filler. The
  // others stay without one, so both kinds are there to be damaged.
  for (int index = 0; index < kArticles; index += 3) {
    const auto writer = list.BeginBodyWrite(index);
    writer->Write("Subject: x\r\n\r\nA body.\r\n" + std::string(index * 100, 'b'));
    list.EndBodyWrite(index, writer.get());
  }
  // Long enough for a further index block, and given a new body by the fuzz targets' changes.
  const auto writer = list.BeginBodyWrite(0);
  writer->Write("Subject: x\r\n\r\n" + std::string(130 * kBlockSize, 'l'));
  list.EndBodyWrite(0, writer.get());
  list.MarkSetRead(SetN::Of({1, 2, 5}), true);
  list.MarkForRetrieval(SetN::Of({4, 7}), true);
  list.SetThreadWatch(SetN::Of({8}), WatchState::Watched);
  list.SetKeep(SetN::Of({9}), KeepState::Kept);
  GroupProps props = list.GetGroupProps();
  props.posting.source = PropSource::Own;
  props.posting.signature = "Work";
  list.SetGroupProps(props);
}

// Accepts eight hexadecimal digits and an extension, such as "0000001A.idx". The first other
// character has to be at position 8, which is the dot.
bool IsArticleFile(const std::string& name) {
  return name.size() == 12 && name.find_first_not_of("0123456789ABCDEFabcdef") == 8 &&
         (name.ends_with(".idx") || name.ends_with(".dat"));
}

// Takes the files by value, so the damage stays in this copy and the snapshot kept by MadeOnce
// serves the next input unchanged.
void UseDamaged(DirectorySnapshot files, const std::function<bool(const std::string&)>& damageable,
                FuzzedDataProvider& input, const std::function<void(FuzzedEngine&)>& use) {
  Damage(files, damageable, input);
  FuzzedEngine engine;
  RestoreSnapshot(files);
  UntilRefused([&] { use(engine); });
}

void UntilRefused(const std::function<void()>& work) {
  try {
    work();
  } catch (const XError&) {
  }
}

}  // namespace nuvel

// Every exception of the program's own is an XError. One of another type is a fault, even where a
// handler catches it and shows it as a message.
extern "C" void __interceptor___cxa_throw(void* thrown, void* type, void* destroy);
extern "C" void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*)) {
  // Compares the exact type, so a class derived from XError would trap too.
  if (*type != typeid(nuvel::XError)) {
    fprintf(stderr, "Thrown: %s\n", type->name());
    __builtin_trap();
  }
  // Replaces the runtime's throw function and hands accepted exceptions on to the sanitizer's
  // interceptor, which does the actual throwing and does not return.
  __interceptor___cxa_throw(thrown, type, reinterpret_cast<void*>(destroy));
  __builtin_unreachable();
}

// The event loop, the timers and the posted calls of the engine need an application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Static, so that the object outlives this call and is there for each input that follows.
  static QCoreApplication application(*argc, *argv);
  return 0;
}
