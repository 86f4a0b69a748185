#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "online/tasks/scripted_test.h"
#include "store/articles/article_list.h"
#include "support/engine/workspace.h"

// What the fuzz targets share: the engine's surroundings, ways to take an input apart, and files
// damaged as an input says.
namespace nuvel {

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The pieces between the separators; an input without one is one piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// The whole engine in a fresh working directory, before servers that the input plays.
struct FuzzedEngine : ScriptedWorld, OnlineRig {
  FuzzedEngine();
};

// The files of the working directory that `make` leaves, made once for the process.
const DirectorySnapshot& MadeOnce(const std::function<void(FuzzedEngine&)>& make);

// The group "a.one" with twenty articles numbered from 1, bodies for some of them, marks of several
// kinds and properties of its own; also the groups "b.two" (subscribed) and "c.three".
void StoreArticles(FuzzedEngine& engine);
// More articles for "a.one", numbered from `first` on, in one merge.
void FetchMore(ArticleList& list, uint32_t first, int count);

// Whether the file is one of a group's article files.
bool IsArticleFile(const std::string& name);

// A fresh engine on `files`, damaged as the rest of the input says, for `use`. Each change picks
// one of the files that `damageable` admits, a place in it and what to do there: overwrite bytes,
// cut the file off, or put bytes in. The program's own refusal of the damage ends `use` early.
void UseDamaged(DirectorySnapshot files, const std::function<bool(const std::string&)>& damageable,
                FuzzedDataProvider& input, const std::function<void(FuzzedEngine&)>& use);

// Runs `work`; the program's own refusal of bad data ends it early, and is no fault.
void UntilRefused(const std::function<void()>& work);

}  // namespace nuvel
