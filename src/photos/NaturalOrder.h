#pragma once
#include <string_view>

namespace saver {

// Natural order of names: runs of digits compare by their value (IMG_2 before IMG_10), letters
// without regard to case; names equal that way fall back to their bytes.
bool NaturalLess(std::string_view left, std::string_view right);

// Natural order of paths by folder: the folders (everything before the last '/' or '\') first,
// then the names, so that a folder's photos stay together.
bool NaturalPathLess(std::string_view left, std::string_view right);

}  // namespace saver
