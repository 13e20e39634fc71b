/*
 * Turns the values stored for a photo show into complete settings, and complete settings back into
 * values to store. Reading fills each missing or out-of-range value from the package's defaults or
 * a fixed fallback. Writing fills every field.
 */
#include "ui/PhotoSettings.h"

#include <algorithm>

namespace saver {

PhotoSettings JudgePhotoSettings(const StoredPhotoValues& stored, const LivePhotoDefaults& defaults) {
  PhotoSettings settings;
  settings.folders = stored.folders.value_or(defaults.folders);
  // Subfolders are on when nothing is stored, and any nonzero number counts as on.
  settings.subfolders = stored.subfolders.value_or(1) != 0;
  const std::optional<PhotoOrder> order = stored.order ? PhotoOrderNamed(*stored.order) : std::nullopt;
  settings.order = order.value_or(defaults.order);
  const std::uint32_t seconds = stored.seconds.value_or(0);
  // A stored zero counts as unset and takes the default; 100000 is cut to 86400.
  settings.seconds = seconds == 0 ? defaults.seconds : std::min(seconds, kLongestPhotoSeconds);
  const std::uint32_t caption = stored.caption.value_or(0);
  // Numbers past DateAndFolder, such as 3, fall back to None.
  settings.caption = caption <= 2 ? static_cast<PhotoCaption>(caption) : PhotoCaption::None;
  // Only exactly 1 turns the blurred fill on; 2 leaves it off.
  settings.blurred_fill = stored.portrait.value_or(0) == 1;
  return settings;
}

StoredPhotoValues StoredValuesOf(const PhotoSettings& settings) {
  return {settings.folders,
          settings.subfolders ? 1u : 0u,
          std::string(NameOfPhotoOrder(settings.order)),
          settings.seconds,
          static_cast<std::uint32_t>(settings.caption),
          settings.blurred_fill ? 1u : 0u};
}

}  // namespace saver
