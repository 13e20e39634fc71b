#pragma once
#include <optional>
#include <string>

#include "photos/LibraryIndex.h"

namespace saver::win {

// The index kept in the file at `path`; nothing when there is none or it cannot be trusted.
std::optional<LibraryIndex> LoadIndex(const std::wstring& path);

// Writes the index whole beside `path`, then moves it in place in one step, so that a reader
// (the preview, a second saver) finds the old index or the new one, never a part of either;
// the folder is made when it is missing. False, with nothing left behind, if it could not.
bool StoreIndex(const std::wstring& path, const LibraryIndex& index);

}  // namespace saver::win
