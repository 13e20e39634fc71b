#include "scene/ImageMeasurer.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>
#include <thread>

namespace saver {
namespace {

constexpr std::string_view kPictureOutOfMemoryMessage =
    "There is not enough memory to read a picture of this screen saver.";

}  // namespace

// Each picture is unscrambled only while it is measured. Its bytes are read from the saver file
// now, and may not fit in what memory is left: that picture then fails with a plain message.
std::optional<Size> CImageMeasurer::MeasureStored(const CStoredBytes& bytes, CUserMessages& messages) {
  try {
    std::vector<std::uint8_t> plain;
    return Measure(bytes.Plain(plain), messages);
  } catch (const std::bad_alloc&) {
    messages.Show(MessageKind::Plain, kPictureOutOfMemoryMessage);
    return std::nullopt;
  }
}

void CImageMeasurer::MeasureAhead(const std::vector<const CStoredBytes*>& pictures, unsigned threads) {
  measured_.assign(pictures.size(), {});
  index_of_.clear();
  for (std::size_t i = 0; i < pictures.size(); ++i) index_of_.emplace(pictures[i], i);
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> first_failed{std::numeric_limits<std::size_t>::max()};
  const auto work = [&] {
    // Each thread takes the next picture in order; none after a failed one is started.
    for (std::size_t i = next++; i < pictures.size() && i < first_failed; i = next++) {
      Measured& result = measured_[i];
      result.size = MeasureStored(*pictures[i], result.messages);
      result.done = true;
      if (!result.size) {
        std::size_t failed = first_failed.load();
        while (i < failed && !first_failed.compare_exchange_weak(failed, i)) {
        }
      }
    }
  };
  const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1u), pictures.size());
  std::vector<std::jthread> running;
  for (std::size_t t = 1; t < helpers; ++t) running.emplace_back(work);
  work();
}

std::optional<Size> CImageMeasurer::MeasurePicture(const CStoredBytes& bytes) {
  const auto found = index_of_.find(&bytes);
  if (found == index_of_.end() || !measured_[found->second].done) return MeasureStored(bytes, messages_);
  const Measured& result = measured_[found->second];
  result.messages.ShowAll(messages_);
  return result.size;
}

}  // namespace saver
