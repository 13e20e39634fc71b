#pragma once
#include <string>
#include <vector>

namespace saver::win {

// The folders a live show walks, as this machine names them: each folder with its %VARIABLES%
// expanded (one the system does not know stays as written); without any folder, the user's
// Pictures folder. UTF-8 in and out.
std::vector<std::string> FoldersToWalk(const std::vector<std::string>& folders);

}  // namespace saver::win
