/*
 * Maps the settings' order names to PhotoOrder and back, picks shuffle photos, and lists the
 * positions for the ordered shows. The shuffle keeps all its state in each photo's shown and fresh
 * flags in the index, so the round goes on for as long as the index is kept.
 */
#include "photos/PhotoOrder.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace saver {
namespace {

// One table serves both directions of the name lookup.
constexpr std::array<std::pair<std::string_view, PhotoOrder>, 3> kOrderNames{{
    {"shuffle", PhotoOrder::Shuffle},
    {"newest", PhotoOrder::Newest},
    {"name", PhotoOrder::Name},
}};

// The position of a photo picked at random among those `eligible` says yes to; nothing if none.
template <typename Eligible>
std::optional<std::size_t> PickAtRandom(const LibraryIndex& index, std::mt19937& random, Eligible eligible) {
  const auto count = static_cast<std::size_t>(std::count_if(index.photos.begin(), index.photos.end(), eligible));
  if (count == 0) return std::nullopt;
  // The generator's sequence is fixed by the standard; a distribution's use of it is not.
  std::size_t skip = random() % count;
  // The loop always ends, because `skip` is less than the number of eligible photos. For example,
  // with eligible positions 1, 4 and 6 and a skip of 2, it returns 6.
  for (std::size_t i = 0;; ++i) {
    if (eligible(index.photos[i]) && skip-- == 0) return i;
  }
}

}  // namespace

std::optional<PhotoOrder> PhotoOrderNamed(std::string_view name) {
  for (const auto& [text, order] : kOrderNames) {
    if (text == name) return order;
  }
  return std::nullopt;
}

std::string_view NameOfPhotoOrder(PhotoOrder order) {
  for (const auto& [text, named] : kOrderNames) {
    if (named == order) return text;
  }
  // An empty view for a value that is not in the table.
  return {};
}

std::optional<std::size_t> NextShuffled(LibraryIndex& index, std::mt19937& random, std::optional<std::size_t> last) {
  if (index.photos.empty()) return std::nullopt;
  auto next = PickAtRandom(index, random, [](const IndexedPhoto& photo) { return photo.fresh; });
  if (!next) next = PickAtRandom(index, random, [](const IndexedPhoto& photo) { return !photo.shown; });
  if (!next) {
    for (IndexedPhoto& photo : index.photos) photo.shown = false;
    // Marks `last` shown for the moment so that the new round cannot start with it; with a single
    // photo it stays eligible.
    if (last && *last < index.photos.size() && index.photos.size() > 1) index.photos[*last].shown = true;
    next = PickAtRandom(index, random, [](const IndexedPhoto& photo) { return !photo.shown; });
    // Clears the mark again, so `last` still belongs to the new round.
    if (last && *last < index.photos.size()) index.photos[*last].shown = false;
  }
  // `next` is set here: the index is not empty, and after the reset at least one photo is unshown.
  IndexedPhoto& photo = index.photos[*next];
  photo.shown = true;
  photo.fresh = false;
  return next;
}

// Every order but Newest keeps the index's own order, position 0 upward.
std::vector<std::size_t> ListedOrder(const LibraryIndex& index, PhotoOrder order) {
  std::vector<std::size_t> positions(index.photos.size());
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  if (order == PhotoOrder::Newest) {
    // The stable sort keeps natural order among equal dates. Dates compare as text, newest first,
    // so photos with an empty date come last.
    std::stable_sort(positions.begin(), positions.end(), [&index](std::size_t a, std::size_t b) {
      return index.photos[a].date_taken > index.photos[b].date_taken;
    });
  }
  return positions;
}

}  // namespace saver
