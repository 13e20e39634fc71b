#include "imaging/photo/SkippedFiles.h"

#include <algorithm>
#include <utility>

namespace saver {
namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The extension of the last part of a path, in lower case ASCII, with its dot.
std::string ExtensionOf(const std::string& name) {
  const std::size_t part = name.find_last_of("/\\");
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || (part != std::string::npos && dot < part) || dot + 1 == name.size() ||
      dot == (part == std::string::npos ? 0 : part + 1))
    return "without extension";
  std::string extension = name.substr(dot);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

}  // namespace

std::string CSkippedFiles::RefusedLine(const std::string& name, const std::string& reason) {
  return name + ": skipped: " + reason;
}

void CSkippedFiles::Add(const std::string& name, const PhotoRefusal& refusal) {
  if (refusal.content.kind == PhotoContent::Kind::UnreadFormat) {
    by_format_[std::string(refusal.content.format_name)].push_back(name);
  } else {
    by_extension_[ExtensionOf(name)].push_back(name);
  }
}

std::vector<CSkippedFiles::Line> CSkippedFiles::Lines() const {
  std::vector<Line> lines;
  for (const auto& [format, files] : by_format_) {
    lines.push_back({"skipped " + Counted(files.size(), "picture", "pictures") + " in " + format +
                         " format, which is not read",
                     files});
  }
  if (by_extension_.empty()) return lines;
  std::vector<std::pair<std::string, std::size_t>> counts;
  Line others;
  for (const auto& [extension, files] : by_extension_) {
    counts.emplace_back(extension, files.size());
    others.files.insert(others.files.end(), files.begin(), files.end());
  }
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  others.text = "skipped " + Counted(others.files.size(), "file that is not a picture", "files that are not pictures") + ":";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    others.text += (i == 0 ? " " : ", ") + std::to_string(counts[i].second) + " " + counts[i].first;
  }
  lines.push_back(std::move(others));
  return lines;
}

}  // namespace saver
