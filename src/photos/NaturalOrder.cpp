/*
 * Compares text in natural order: runs of digits by their value with leading zeros ignored, and
 * other bytes with ASCII letters folded to lower case. When two strings are equal that way, their
 * raw bytes decide, so only identical strings compare equal. The path comparison applies this to
 * the folder part first and then to the rest.
 */
#include "photos/NaturalOrder.h"

namespace saver {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Folds only ASCII letters; every other byte, such as the bytes of multi-byte UTF-8 characters,
// compares as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// -1, 0 or 1 for a run of digits starting at each position (both start with a digit); moves
// both positions past their runs.
int CompareNumbers(std::string_view left, std::size_t& i, std::string_view right, std::size_t& j) {
  while (i < left.size() && left[i] == '0') ++i;
  while (j < right.size() && right[j] == '0') ++j;
  // With the zeros skipped, "007" and "7" compare as equal numbers here; only the final byte
  // fallback orders them.
  const std::size_t left_start = i, right_start = j;
  while (i < left.size() && IsDigit(left[i])) ++i;
  while (j < right.size() && IsDigit(right[j])) ++j;
  const std::size_t left_length = i - left_start, right_length = j - right_start;
  // A longer run without its leading zeros is the larger number: "10" beats "9".
  if (left_length != right_length) return left_length < right_length ? -1 : 1;
  const int order = left.substr(left_start, left_length).compare(right.substr(right_start, right_length));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// -1, 0 or 1 in natural order, without the fallback to bytes.
int NaturalCompare(std::string_view left, std::string_view right) {
  std::size_t i = 0, j = 0;
  while (i < left.size() && j < right.size()) {
    if (IsDigit(left[i]) && IsDigit(right[j])) {
      // For equal numbers, the comparison goes on past both runs, which may have been of different
      // lengths.
      if (const int order = CompareNumbers(left, i, right, j)) return order;
      continue;
    }
    if (Lower(left[i]) != Lower(right[j])) return Lower(left[i]) < Lower(right[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  // When one string runs out first, it sorts before the other: "IMG" comes before "IMG_1".
  if (i < left.size()) return 1;
  return j < right.size() ? -1 : 0;
}

// The position of the last separator, so the folder part leaves the separator out and the name
// part starts with it; 0 when there is no separator, which makes the whole text the name.
std::size_t FolderLength(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash;
}

}  // namespace

bool NaturalLess(std::string_view left, std::string_view right) {
  if (const int order = NaturalCompare(left, right)) return order < 0;
  return left < right;
}

// Because a folder compares before any longer folder it begins, "a\c.jpg" sorts before
// "a\b\x.jpg", though NaturalLess would put it after.
bool NaturalPathLess(std::string_view left, std::string_view right) {
  const std::size_t left_folder = FolderLength(left), right_folder = FolderLength(right);
  if (const int order = NaturalCompare(left.substr(0, left_folder), right.substr(0, right_folder))) return order < 0;
  if (const int order = NaturalCompare(left.substr(left_folder), right.substr(right_folder))) return order < 0;
  return left < right;
}

}  // namespace saver
