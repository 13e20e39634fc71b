#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "photos/PhotoOrder.h"

namespace saver {

// What a live photo show does where the user has set nothing: the saver's package says it.
struct LivePhotoDefaults {
  std::vector<std::string> folders;  // UTF-8, as written (%VARIABLES% not yet expanded)
  PhotoOrder order = PhotoOrder::Shuffle;
  std::uint32_t seconds = 5;
};

// How the photo captions read.
enum class PhotoCaption : std::uint32_t { None = 0, Date = 1, DateAndFolder = 2 };

// The user's settings of a live photo show, judged and complete.
struct PhotoSettings {
  std::vector<std::string> folders;
  bool subfolders = true;
  PhotoOrder order = PhotoOrder::Shuffle;
  std::uint32_t seconds = 5;
  PhotoCaption caption = PhotoCaption::None;
  bool blurred_fill = false;  // a blurred, darkened copy of the photo fills the rest of the screen

  bool operator==(const PhotoSettings&) const = default;
};

// The values of the section "Photos" as they are stored, each missing where none is stored.
struct StoredPhotoValues {
  std::optional<std::vector<std::string>> folders;  // "Folders", REG_MULTI_SZ
  std::optional<std::uint32_t> subfolders;          // "Subfolders"
  std::optional<std::string> order;                 // "Order", REG_SZ
  std::optional<std::uint32_t> seconds;             // "Seconds"
  std::optional<std::uint32_t> caption;             // "Caption"
  std::optional<std::uint32_t> portrait;            // "Portrait"

  bool operator==(const StoredPhotoValues&) const = default;
};

// Longest a photo may be set to stay: a day.
inline constexpr std::uint32_t kLongestPhotoSeconds = 24 * 60 * 60;

// The settings the stored values give: a value missing or out of its range (an administrator's
// typing, an older or newer saver) takes its default; seconds beyond a day are a day. An empty
// folder list stays empty: the user removed every folder.
PhotoSettings JudgePhotoSettings(const StoredPhotoValues& stored, const LivePhotoDefaults& defaults);

// Every value as the Settings dialog's OK stores it.
StoredPhotoValues StoredValuesOf(const PhotoSettings& settings);

}  // namespace saver
