/*
 * Turns configured folder names into paths on this machine. Each one has its environment variables
 * expanded by the system and keeps its written text when expansion fails. An empty list falls back
 * to the user's Pictures known folder, and the result stays empty if that cannot be found either.
 */
#include "photos/win/PhotoFolders.h"

#include <windows.h>
#include <shlobj.h>

#include "base/win/TextConversion.h"

namespace saver::win {
namespace {

std::string Expanded(const std::string& folder) {
  const std::wstring written = WideFromUtf8(folder);
  // The first call passes no buffer and only asks for the length in characters, terminator
  // included.
  const DWORD length = ExpandEnvironmentStringsW(written.c_str(), nullptr, 0);
  if (length == 0) return folder;
  std::wstring expanded(length, L'\0');
  const DWORD used = ExpandEnvironmentStringsW(written.c_str(), expanded.data(), length);
  // A count larger than the buffer means the expansion did not fit, so the text stays as written.
  if (used == 0 || used > length) return folder;
  expanded.resize(used - 1);  // the count includes the terminating zero
  return Utf8FromWide(expanded);
}

std::string PicturesFolder() {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &path))) folder = Utf8FromWide(path);
  CoTaskMemFree(path);  // also after a failure, which may hand out memory
  return folder;
}

}  // namespace

std::vector<std::string> FoldersToWalk(const std::vector<std::string>& folders) {
  std::vector<std::string> walked;
  for (const std::string& folder : folders) walked.push_back(Expanded(folder));
  if (walked.empty()) {
    std::string pictures = PicturesFolder();
    if (!pictures.empty()) walked.push_back(std::move(pictures));
  }
  return walked;
}

}  // namespace saver::win
