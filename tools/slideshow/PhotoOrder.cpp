/*
 * Gathers the photo files named on the command line and puts them in the show's order. Folders are
 * walked recursively for regular files. The list can then be sorted by natural name order, sorted
 * by a date key, or shuffled with a seeded generator. The date sort sorts by name first and then
 * stably by date, so photos with the same key stay in name order.
 */
#include "slideshow/PhotoOrder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <system_error>

#include "PathText.h"
#include "ToolError.h"
#include "imaging/photo/ExifFields.h"
#include "photos/NaturalOrder.h"

namespace saver::tool {
namespace {

namespace fs = std::filesystem;

// The EXIF block sits in the first segments of a JPEG file; 256 KiB holds it with its thumbnail.
constexpr std::size_t kExifReach = 256 * 1024;

std::string NameText(const fs::path& path) {
  // The generic form uses '/' on every platform, so names compare the same way on Windows and
  // elsewhere.
  const std::u8string text = path.generic_u8string();
  return {text.begin(), text.end()};
}

std::string TimeText(std::time_t time) {
  std::tm parts{};
#ifdef _WIN32
  gmtime_s(&parts, &time);
#else
  gmtime_r(&time, &parts);
#endif
  char text[32];
  // Uses the same layout as an EXIF date, YYYY:MM:DD HH:MM:SS, so both kinds of key compare
  // correctly as plain strings.
  std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &parts);
  return text;
}

std::string DateKey(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> head(kExifReach);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // A file shorter than 256 KiB, or one that cannot be opened, keeps only the bytes actually read,
  // which may be none.
  head.resize(static_cast<std::size_t>(in.gcount()));
  std::string date = ReadExifFields(head).date_taken;
  if (!date.empty()) return date;
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(file, error);
  // An empty key sorts before every date, so files that have none come first.
  if (error) return {};
  const auto system_time = std::chrono::file_clock::to_sys(written);
  return TimeText(std::chrono::system_clock::to_time_t(system_time));
}

}  // namespace

std::vector<fs::path> CollectFiles(const std::vector<std::string>& inputs) {
  std::vector<fs::path> files;
  for (const std::string& input : inputs) {
    const fs::path path = PathFromUtf8(input);
    std::error_code error;
    if (fs::is_directory(path, error)) {
      // The error_code overloads stop the walk at the first error instead of throwing, and the
      // check after the loop reports it.
      for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
      }
      if (error) throw CToolError(input + ": cannot read the folder (" + error.message() + ")");
    } else if (fs::is_regular_file(path, error)) {
      files.push_back(path);
    } else {
      throw CToolError(input + ": no such file or folder");
    }
  }
  return files;
}

void SortByName(std::vector<fs::path>& files) {
  std::stable_sort(files.begin(), files.end(),
                   [](const fs::path& a, const fs::path& b) { return NaturalLess(NameText(a), NameText(b)); });
}

void SortByDate(std::vector<fs::path>& files) {
  SortByName(files);
  std::vector<std::pair<std::string, fs::path>> keyed;
  for (const fs::path& file : files) keyed.emplace_back(DateKey(file), file);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < files.size(); ++i) files[i] = keyed[i].second;
}

void Shuffle(std::vector<fs::path>& files, std::uint32_t seed) {
  // Fisher-Yates over mt19937, whose sequence the standard fixes (std::shuffle's use of it is
  // the library's own).
  std::mt19937 generator(seed);
  for (std::size_t i = files.size(); i > 1; --i) std::swap(files[i - 1], files[generator() % i]);
}

}  // namespace saver::tool
