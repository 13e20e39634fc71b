#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "photos/LibraryIndex.h"

namespace saver::win {

// What a walk of the saver's photo folders found.
struct FolderWalk {
  std::vector<FoundFile> files;          // the photos, their paths full and in the \\?\ form
  std::vector<std::string> unreachable;  // folders given that are missing or cannot be read, as given
};

// Walks `folders` (UTF-8 full paths, environment variables already expanded) and, with
// `subfolders`, every folder below them, for the files whose names say they are pictures
// (HasPhotoExtension). Hidden and system files and folders, links to other folders, and cloud
// files that are online only (reading them would download them) are passed over. Once `stopped`
// says so the walk ends early with what it found.
// Whether a file or folder of these attributes is passed over by the walk.
bool IsPassedOver(DWORD attributes);

FolderWalk WalkPhotoFolders(const std::vector<std::string>& folders, bool subfolders,
                            const std::function<bool()>& stopped);

}  // namespace saver::win
